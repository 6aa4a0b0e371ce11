#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

// Tracks of clips played on a skeleton, advanced by the time it is given.
// A clip reaching its end reports completion (a looping clip at every
// round); queued clips follow; named events inside a clip fire as it passes them.
class SkeletonAnimation {
public:
    using CompleteListener = std::function<void(int track, const std::string& animation, int loopCount)>;
    using EventListener =
        std::function<void(int track, const std::string& animation, const std::string& event)>;

    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    bool hasAnimation(const std::string& name) const { return data_->findAnimation(name) != nullptr; }

    // Replaces what the track plays (its queue too). False, and nothing
    // changes, when the skeleton has no such clip.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues a clip after the track's current one: it starts `delay` seconds
    // after the current one started, or, when delay <= 0, that far before its end.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track);
    // Name of the clip on the track; empty when none.
    std::string currentAnimation(int track = 0) const;
    float trackTime(int track = 0) const;

    void setMix(const std::string& from, const std::string& to, float duration);
    void setDefaultMix(float duration) { defaultMix_ = duration; }
    float mix(const std::string& from, const std::string& to) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

    void setCompleteListener(CompleteListener listener) { onComplete_ = std::move(listener); }
    void setEventListener(EventListener listener) { onEvent_ = std::move(listener); }

    // The stand-in has no posed bones: the setup pose is the only pose, so
    // this changes nothing; it exists so callers can keep their order of calls.
    void setToSetupPose() {}
    bool setSkin(const std::string& name);
    const std::string& skin() const { return skin_; }

    void update(float dt);

private:
    struct Entry {
        std::uint64_t id;
        std::string name;
        bool loop;
        double duration;
        double time = 0;
        double delay = 0;  // start, relative to the previous entry's start
        std::int64_t loops = 0;
        bool done = false;
        std::size_t nextEvent = 0;
        const SkeletonData::Animation* anim;
    };
    struct Track {
        std::deque<Entry> entries;  // front is current
    };

    bool stillCurrent(int track, std::uint64_t id) const;
    void advance(int track, double dt);

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, Track> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    float defaultMix_ = 0;
    float timeScale_ = 1;
    std::string skin_ = "default";
    std::uint64_t nextId_ = 1;
    CompleteListener onComplete_;
    EventListener onEvent_;
};

}  // namespace engine
