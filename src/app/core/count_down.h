#pragma once

#include <functional>
#include <memory>

#include "engine/base/clock.h"
#include "engine/scene/scheduler.h"

namespace ozu {

// A remaining-time count-down for windows. It ticks once a second on the scheduler but counts
// by the clock, so time the app spends in the background is taken off at the next tick.
class CountDown {
public:
    using Callback = std::function<void(double remaining)>;

    // Seconds below 0 count as 0.
    CountDown(double seconds, engine::Scheduler& scheduler, const engine::Clock& clock);
    ~CountDown();
    CountDown(const CountDown&) = delete;
    CountDown& operator=(const CountDown&) = delete;

    // Ignored while running. The callback gets the remaining seconds after each tick; it may
    // destroy the count-down.
    void start(Callback callback = {});
    // The remaining seconds stay; a later start counts on from them.
    void stop();

    bool isRunning() const { return running_; }
    double getRemaining() const { return remaining_; }

private:
    void tick();

    engine::Scheduler& scheduler_;
    const engine::Clock& clock_;
    double remaining_;
    bool running_ = false;
    double lastTick_ = 0;
    int entry_ = 0;
    Callback callback_;
    // Lets a tick notice that its callback destroyed the count-down.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
