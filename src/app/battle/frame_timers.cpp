/*
 * Runs callbacks queued by frame number and takes single ones back out.
 */
#include "app/battle/frame_timers.h"

#include <algorithm>

namespace ozu {

bool FrameTimers::remove(int frame, const FrameCallback& callback) {
    auto it = queue_.find(frame);
    if (it == queue_.end()) return false;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), callback);
    if (found == list.end()) return false;
    list.erase(found);
    // empty() looks at the map alone, so a frame left without callbacks must go too.
    if (list.empty()) queue_.erase(it);
    return true;
}

void FrameTimers::perform(int count) {
    // perform(10) runs frame 9 and then 10; a frame run last time has no entry left and is passed
    // over.
    for (int frame : {count - 1, count}) {
        auto it = queue_.find(frame);
        if (it == queue_.end()) continue;
        // Taken off first: a callback may add timers, even for this very frame.
        std::vector<FrameCallback> due = std::move(it->second);
        queue_.erase(it);
        for (const auto& cb : due)
            if (cb && *cb) (*cb)();
    }
}

}  // namespace ozu
