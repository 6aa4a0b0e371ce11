#include "engine/scene/frame_loop.h"

#include <csignal>

namespace engine {

namespace {

volatile std::sig_atomic_t stopFlag = 0;

void onStopSignal(int) {
    stopFlag = 1;
}

}  // namespace

void FrameLoop::installStopSignals() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

bool FrameLoop::stopSignalled() {
    return stopFlag != 0;
}

FrameLoop::Outcome FrameLoop::run() {
    double last = clock_.now();
    double next = last + director_.getAnimationInterval();
    std::int64_t frames = 0;
    while (!director_.isEndRequested() && !stopSignalled() && (frameLimit_ < 0 || frames < frameLimit_)) {
        if (frameStart_) frameStart_();
        if (director_.isEndRequested()) break;
        clock_.sleepUntil(next);
        double now = clock_.now();
        director_.step(static_cast<float>(now - last));
        last = now;
        next += director_.getAnimationInterval();
        // After a stall, start counting again from now rather than racing to catch up.
        if (next < now) next = now + director_.getAnimationInterval();
        ++frames;
    }
    Outcome outcome = director_.isRestartRequested() ? Outcome::RESTART : Outcome::EXIT;
    director_.purge();
    return outcome;
}

}  // namespace engine
