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
    Director& director = Director::getInstance();
    double last = clock_.now();
    double next = last + director.getAnimationInterval();
    std::int64_t frames = 0;
    while (!director.isEndRequested() && !stopSignalled() && (frameLimit_ < 0 || frames < frameLimit_)) {
        if (frameStart_) frameStart_();
        if (director.isEndRequested()) break;
        clock_.sleepUntil(next);
        double now = clock_.now();
        director.step(static_cast<float>(now - last));
        last = now;
        next += director.getAnimationInterval();
        // After a stall, start counting again from now rather than racing to catch up.
        if (next < now) next = now + director.getAnimationInterval();
        ++frames;
    }
    Outcome outcome = director.isRestartRequested() ? Outcome::RESTART : Outcome::EXIT;
    director.purge();
    return outcome;
}

}  // namespace engine
