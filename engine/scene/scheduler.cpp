/*
 * Fires timers and per-frame callbacks from update(), which scales the dt, runs the per-frame list
 * in priority order and then steps the timers through advance(). Scheduling adds to a list, while
 * unscheduling only sets a dead flag; update() erases flagged entries at its end. Together with
 * the copies update() loops over, this lets a callback schedule or unschedule entries, itself
 * included, without upsetting the loop that is running it.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/base/callback_guard.h"

namespace engine {

namespace {

// Frame times are summed in double; this absorbs their rounding so a timer of exactly
// N frames fires on frame N, not N + 1.
constexpr double TIME_EPSILON = 1e-5;

// With due at 0.1, a sum of 0.099995 already counts as reached.
bool reached(double elapsed, double due) {
    return elapsed + TIME_EPSILON >= due;
}

}  // namespace

int Scheduler::scheduleGlobal(Callback callback, float interval, bool paused) {
    Entry e;
    e.callback = std::move(callback);
    e.interval = std::max(0.0f, interval);
    e.repeat = REPEAT_FOREVER;
    e.paused = paused;
    e.globalId = nextGlobalId_++;
    int id = e.globalId;
    add(std::move(e));
    return id;
}

int Scheduler::scheduleGlobalOnce(Callback callback, float delay) {
    Entry e;
    e.callback = std::move(callback);
    e.delay = std::max(0.0f, delay);
    // With repeat 0 the first run is also the last. A delay of 0 makes the interval 0 too, so
    // advance() takes its every-frame branch and finishes the entry on its first update.
    e.interval = e.delay;
    e.repeat = 0;
    e.globalId = nextGlobalId_++;
    int id = e.globalId;
    add(std::move(e));
    return id;
}

void Scheduler::unscheduleGlobal(int id) {
    for (auto& e : entries_)
        if (!e->hasTarget && e->globalId == id) e->dead = true;
}

// A dead entry can sit in the list until update() sweeps it, hence the flag check. A paused entry
// still counts as scheduled.
bool Scheduler::isGlobalScheduled(int id) const {
    for (const auto& e : entries_)
        if (!e->hasTarget && e->globalId == id && !e->dead) return true;
    return false;
}

void Scheduler::schedule(Callback callback, const Target& target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    // The address is what later calls, which get only a raw pointer, are matched against. A target
    // that is already gone schedules nothing.
    const void* tk = target.lock().get();
    if (!tk) return;
    // Must come before add(), or it would flag the new timer as well. The old one stays in the
    // list, dead, until the sweep.
    unschedule(key, tk);
    Entry e;
    e.callback = std::move(callback);
    e.target = target;
    e.targetKey = tk;
    e.hasTarget = true;
    e.key = key;
    e.interval = std::max(0.0f, interval);
    e.delay = std::max(0.0f, delay);
    e.repeat = repeat;
    e.paused = paused;
    add(std::move(e));
}

void Scheduler::add(Entry entry) {
    entries_.push_back(std::make_shared<Entry>(std::move(entry)));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& e : entries_)
        if (e->hasTarget && e->targetKey == target && e->key == key) e->dead = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto& e : entries_)
        if (!e->dead && e->hasTarget && e->targetKey == target && e->key == key && alive(e->target))
            return true;
    return false;
}

void Scheduler::scheduleUpdate(Callback callback, const Target& target, int priority, bool paused) {
    const void* tk = target.lock().get();
    if (!tk) return;
    unscheduleUpdate(tk);
    auto u = std::make_shared<UpdateEntry>();
    u->callback = std::move(callback);
    u->target = target;
    u->targetKey = tk;
    u->priority = priority;
    u->paused = paused;
    // Stable among equal priorities: earlier registrations run first.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const auto& x) { return p < x->priority; });
    // With priorities 0, 5, 5, 10 a new 5 lands just before the 10. Registering a target again
    // therefore moves it behind its equals.
    updates_.insert(at, std::move(u));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& u : updates_)
        if (u->targetKey == target) u->dead = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& e : entries_)
        if (e->hasTarget && e->targetKey == target) e->dead = true;
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->dead = true;
    for (auto& u : updates_) u->dead = true;
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& e : entries_)
        if (e->hasTarget && e->targetKey == target) e->paused = true;
    for (auto& u : updates_)
        if (u->targetKey == target) u->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& e : entries_)
        if (e->hasTarget && e->targetKey == target) e->paused = false;
    for (auto& u : updates_)
        if (u->targetKey == target) u->paused = false;
}

// The first live entry found answers for the whole target, timers before per-frame callbacks. A
// target with nothing scheduled counts as not paused.
bool Scheduler::isTargetPaused(const void* target) const {
    for (const auto& e : entries_)
        if (!e->dead && e->hasTarget && e->targetKey == target && alive(e->target)) return e->paused;
    for (const auto& u : updates_)
        if (!u->dead && u->targetKey == target && alive(u->target)) return u->paused;
    return false;
}

bool Scheduler::advance(Entry& e, double dt) {
    e.elapsed += dt;
    // Every frame.
    if (e.interval <= 0 && (e.runs > 0 || e.delay <= 0)) {
        double step = e.elapsed;
        e.elapsed = 0;
        ++e.runs;
        runGuarded([&] { e.callback(static_cast<float>(step)); });
        // Repeat excludes the first run: with 2, the first and second runs return true and the
        // third returns false.
        return e.repeat == REPEAT_FOREVER || e.runs <= e.repeat;
    }
    // Catch up when one frame spans several periods, so counting timers keep their count.
    while (!e.dead) {
        // The delay governs the first run only. An interval of 0.1 and a dt of 0.25 fire twice,
        // each run being handed 0.1, and leave 0.05 for the next frame.
        double due = (e.runs == 0 && e.delay > 0) ? e.delay : e.interval;
        if (due <= 0) due = 0;
        if (!reached(e.elapsed, due)) break;
        e.elapsed -= due;
        ++e.runs;
        runGuarded([&] { e.callback(static_cast<float>(due)); });
        if (e.repeat != REPEAT_FOREVER && e.runs > e.repeat) return false;
        // Reached on the first run of a delayed entry with interval 0. Without the break, due
        // would stay 0 and an endless timer would never leave the loop; later updates take the
        // every-frame branch, which starts from a cleared elapsed.
        if (e.interval <= 0) {
            e.elapsed = 0;
            break;
        }
    }
    return true;
}

void Scheduler::update(float rawDt) {
    double dt = static_cast<double>(rawDt) * timeScale_;

    // Entries added while running wait for the next frame: they were made "now".
    auto updates = updates_;
    for (auto& u : updates) {
        // Tested at each turn, since an earlier callback in this same pass may have killed or
        // paused the entry.
        if (u->dead || u->paused) continue;
        if (!alive(u->target)) {
            u->dead = true;
            continue;
        }
        runGuarded([&] { u->callback(static_cast<float>(dt)); });
    }

    // Copied after the per-frame callbacks have run, so timers they scheduled are included and
    // receive this frame's dt.
    auto entries = entries_;
    for (auto& e : entries) {
        if (e->dead || e->paused) continue;
        if (e->hasTarget && !alive(e->target)) {
            e->dead = true;
            continue;
        }
        // Keep the entry alive while its callback runs, even if it unschedules itself.
        std::shared_ptr<Entry> hold = e;
        if (!advance(*e, dt)) e->dead = true;
    }

    std::erase_if(updates_, [](const auto& u) { return u->dead; });
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

}  // namespace engine
