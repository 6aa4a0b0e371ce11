/*
 * start() notes the clock and schedules tick(), which subtracts the whole seconds passed, reports
 * the rest and ends the schedule once nothing remains.
 */
#include "app/core/count_down.h"

#include <cmath>

namespace ozu {

namespace {
double wholeSeconds(const engine::Clock& clock) {
    return std::floor(clock.now());
}
}  // namespace

CountDown::CountDown(double seconds, engine::Scheduler& scheduler, const engine::Clock& clock)
    : scheduler_(scheduler), clock_(clock), remaining_(seconds < 0 ? 0 : seconds) {}

CountDown::~CountDown() {
    *alive_ = false;
    stop();
}

void CountDown::start(Callback callback) {
    if (running_) return;
    running_ = true;
    callback_ = std::move(callback);
    // Read afresh at each start, so time spent stopped is not counted.
    lastTick_ = wholeSeconds(clock_);
    entry_ = scheduler_.scheduleGlobal([this](float) { tick(); }, 1.0f);
}

void CountDown::stop() {
    if (entry_ != 0) scheduler_.unscheduleGlobal(entry_);
    entry_ = 0;
    running_ = false;
}

void CountDown::tick() {
    double now = wholeSeconds(clock_);
    remaining_ -= now - lastTick_;
    lastTick_ = now;
    if (callback_) {
        // Local copies outlive this object, which the callback may destroy along with callback_.
        std::shared_ptr<bool> alive = alive_;
        Callback callback = callback_;
        // May be negative: 2 left and 5 seconds passed gives -3.
        callback(remaining_);
        if (!*alive) return;
    }
    if (remaining_ <= 0) stop();
}

}  // namespace ozu
