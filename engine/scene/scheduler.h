#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Timers driven by the director's virtual clock. Global entries are identified by the id
// scheduling returns; target entries (a node's named timers and its per-frame update) by the
// target and a key. A target is held weakly: an entry whose target died is dropped, never run.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    using Target = std::weak_ptr<const void>;

    // Repeat counts are extra runs after the first one.
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    // A repeating global entry: runs every `interval` seconds (every frame when 0).
    int scheduleGlobal(Callback callback, float interval, bool paused = false);
    // A global entry that runs once, `delay` seconds from now.
    int scheduleGlobalOnce(Callback callback, float delay);
    void unscheduleGlobal(int id);
    // A global entry that has neither finished nor been unscheduled.
    bool isGlobalScheduled(int id) const;

    // A named timer of a target: first run after `delay` (after `interval` when the delay is 0),
    // then every `interval`. Scheduling the same key again replaces the timer.
    void schedule(Callback callback, const Target& target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Runs the callback every frame before any timer; lower priority values run first.
    void scheduleUpdate(Callback callback, const Target& target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // Pauses the target's current entries; its owner passes `paused` for entries it adds later.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Scales every dt this scheduler hands out (1 = real speed).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct Entry {
        Callback callback;
        Target target;
        const void* targetKey = nullptr;
        bool hasTarget = false;
        std::string key;
        int globalId = 0;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = 0;
        unsigned runs = 0;
        bool paused = false;
        bool dead = false;
    };
    struct UpdateEntry {
        Callback callback;
        Target target;
        const void* targetKey = nullptr;
        int priority = 0;
        bool paused = false;
        bool dead = false;
    };

    void add(Entry entry);
    // Runs due firings of one entry; false when the entry is finished.
    bool advance(Entry& e, double dt);
    static bool alive(const Target& t) { return !t.expired(); }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    int nextGlobalId_ = 1;
    float timeScale_ = 1;
};

}  // namespace engine
