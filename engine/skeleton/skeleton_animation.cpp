/*
 * Plays clips on numbered tracks purely as bookkeeping of time. update() scales the dt, and
 * advance() moves a track's front entry forward, calls the listeners for the events and round ends
 * it passes, and switches to the next queued entry when its start comes. Listeners may change
 * tracks in mid-pass, so each entry carries its own id, and after a callback advance() goes on
 * only if stillCurrent() finds that id at the front.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Frame times summed in floating point land a hair off the clip's length.
constexpr double kEpsilon = 1e-5;
constexpr double kMaxRoundsPerUpdate = 100;

// Rounds are counted in 64 bits but listeners take an int, so larger counts are held at its
// maximum.
int loopCount(std::int64_t loops) {
    return static_cast<int>(std::min<std::int64_t>(loops, std::numeric_limits<int>::max()));
}

}  // namespace

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : SkeletonData::genericData()) {
    // Without skins the member's initial name stays. data_ is non-null here, as a null argument
    // was swapped for the generic data.
    if (!data_->skins.empty()) skin_ = data_->skins.front();
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const auto* anim = data_->findAnimation(name);
    if (!anim) return false;
    Track& t = tracks_[track];
    t.entries.clear();
    // The id is fresh even for the same clip name, so an advance() under way on the old entry
    // notices the replacement and stops.
    t.entries.push_back({nextId_++, name, loop, anim->duration, 0, 0, 0, false, 0, anim});
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const auto* anim = data_->findAnimation(name);
    if (!anim) return false;
    Track& t = tracks_[track];
    Entry e{nextId_++, name, loop, anim->duration, 0, 0, 0, false, 0, anim};
    if (t.entries.empty()) {
        // There is no earlier clip to measure from, so the wait becomes negative time: a delay of
        // 0.5 starts at -0.5, and advance() reports nothing until about 0.
        e.time = -std::max(0.0f, delay);
    } else {
        const Entry& last = t.entries.back();
        // After a clip of 2 s, a delay of 0.5 gives 0.5 and one of -0.5 gives 1.5. With a delay of
        // 0, a looping predecessor gives way after one round.
        e.delay = delay > 0 ? delay : std::max(0.0, last.duration + delay);
    }
    t.entries.push_back(std::move(e));
    return true;
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::clearTrack(int track) {
    tracks_.erase(track);
}

std::string SkeletonAnimation::currentAnimation(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.entries.empty()) return {};
    return it->second.entries.front().name;
}

float SkeletonAnimation::trackTime(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.entries.empty()) return 0;
    return static_cast<float>(it->second.entries.front().time);
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    mixes_[{from, to}] = duration;
}

// Pairs have a direction: a mix set from one clip to another does not serve the way back, which
// gets the default unless set too.
float SkeletonAnimation::mix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

bool SkeletonAnimation::setSkin(const std::string& name) {
    if (!data_->hasSkin(name)) return false;
    skin_ = name;
    return true;
}

bool SkeletonAnimation::stillCurrent(int track, std::uint64_t id) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && !it->second.entries.empty() && it->second.entries.front().id == id;
}

void SkeletonAnimation::update(float dt) {
    const double scaled = static_cast<double>(dt) * timeScale_;
    if (scaled <= 0) return;
    // Ids are gathered first because a listener may add or erase tracks, which could break
    // iteration over the map. advance() returns at once for a track erased meanwhile.
    std::vector<int> ids;
    for (const auto& [id, t] : tracks_) ids.push_back(id);
    for (int id : ids) advance(id, scaled);
}

void SkeletonAnimation::advance(int track, double remaining) {
    bool zeroLoopFired = false;
    while (true) {
        auto it = tracks_.find(track);
        if (it == tracks_.end() || it->second.entries.empty()) return;
        std::deque<Entry>& entries = it->second.entries;
        Entry* cur = &entries.front();
        const std::uint64_t id = cur->id;
        const double switchAt =
            entries.size() > 1 ? entries[1].delay : std::numeric_limits<double>::infinity();
        const double target = cur->time + remaining;
        // Stops at the switch if it comes first: at time 0.9 with 0.3 remaining and the next clip
        // due at 1.0, this pass ends at 1.0 and hands 0.2 to that clip.
        const double stopAt = std::min(target, switchAt);

        // Events and round ends up to stopAt, in time order; a listener may
        // replace the clip, which ends this pass.
        while (stopAt >= -kEpsilon && !cur->done) {
            // Copied because a listener that replaces the clip destroys the entry holding the
            // name.
            const std::string name = cur->name;
            if (cur->duration <= 0) {
                // A looping clip of no length would complete endlessly, so it reports at most once
                // per call.
                if (cur->loop && zeroLoopFired) break;
                zeroLoopFired = true;
                if (!cur->loop) cur->done = true;
                ++cur->loops;
                if (onComplete_) {
                    // A copy: the listener may install another in its place.
                    CompleteListener listener = onComplete_;
                    listener(track, name, loopCount(cur->loops));
                }
                if (!stillCurrent(track, id)) return;
                cur = &tracks_[track].entries.front();
                break;
            }
            // A frame spanning a great many rounds (a tiny clip, a huge time scale) reports
            // only the last ones instead of stalling the frame.
            if (cur->loop) {
                const double rounds = std::floor((stopAt - cur->loops * cur->duration) / cur->duration);
                if (rounds > kMaxRoundsPerUpdate) {
                    // With a clip of 0.5 s, no rounds counted yet and stopAt at 100, rounds is
                    // 200: the count jumps to 100 and the listener hears rounds 101 to 200.
                    cur->loops += static_cast<std::int64_t>(rounds - kMaxRoundsPerUpdate);
                    cur->nextEvent = 0;
                }
            }
            const double roundStart = cur->loops * cur->duration;
            const double roundEnd = roundStart + cur->duration;
            const auto& events = cur->anim->events;
            if (cur->nextEvent < events.size()) {
                const double at = roundStart + events[cur->nextEvent].time;
                // An event exactly at the round's end fires before the completion. One timed
                // beyond the clip's length fails the first test and is dropped when the round
                // ends.
                if (at <= roundEnd + kEpsilon && at <= stopAt + kEpsilon) {
                    const std::string event = events[cur->nextEvent].name;
                    ++cur->nextEvent;
                    if (onEvent_) onEvent_(track, name, event);
                    if (!stillCurrent(track, id)) return;
                    cur = &tracks_[track].entries.front();
                    continue;
                }
            }
            if (roundEnd > stopAt + kEpsilon) break;
            ++cur->loops;
            cur->nextEvent = 0;
            // A finished one-shot stays at the front and its time keeps growing, so the track
            // still names it until another clip takes over.
            if (!cur->loop) cur->done = true;
            if (onComplete_) {
                // A copy: the listener may install another in its place.
                CompleteListener listener = onComplete_;
                listener(track, name, loopCount(cur->loops));
            }
            if (!stillCurrent(track, id)) return;
            cur = &tracks_[track].entries.front();
        }

        // Time is not wrapped by loops: in the third round of a 1 s clip it may read 2.4, with two
        // rounds counted.
        cur->time = stopAt;
        if (stopAt < switchAt) return;
        remaining = target - switchAt;
        std::deque<Entry>& again = tracks_[track].entries;
        // A finite switchAt means a second entry existed, and the id checks ensure the queue was
        // not replaced since, so a front remains after the pop.
        again.pop_front();
        again.front().time = 0;
    }
}

}  // namespace engine
