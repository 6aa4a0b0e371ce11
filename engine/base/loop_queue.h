#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Work handed from a worker thread to the frame loop: workers post, the loop runs what was posted
// when it polls, so callbacks never run on a worker.
class LoopQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
    }
    // Runs everything posted so far; returns how many ran.
    std::size_t poll() {
        std::vector<std::function<void()>> ready;
        {
            std::lock_guard lock(mutex_);
            ready.swap(queue_);
        }
        for (auto& fn : ready) fn();
        return ready.size();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
