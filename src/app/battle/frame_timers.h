#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ozu {

// A callback due at a world frame; the pointer tells one timer from another.
using FrameCallback = std::shared_ptr<const std::function<void()>>;

inline FrameCallback frameCallback(std::function<void()> fn) {
    return std::make_shared<const std::function<void()>>(std::move(fn));
}

// Callbacks listed under the world frame they are due at.
class FrameTimers {
public:
    void add(int frame, FrameCallback callback) { queue_[frame].push_back(std::move(callback)); }
    // Takes the callback off its frame's list; false when it is not there (it ran, or never was).
    bool remove(int frame, const FrameCallback& callback);
    // Runs what is due at count - 1, then at count, in the order added: at double speed the world
    // passes two frames between two runs.
    void perform(int count);
    bool empty() const { return queue_.empty(); }
    void clear() { queue_.clear(); }

private:
    std::map<int, std::vector<FrameCallback>> queue_;
};

}  // namespace ozu
