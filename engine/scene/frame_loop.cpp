/*
 * Paces the director against a clock: each frame waits for its due time, then steps by the time
 * that really passed since the last one. The signal handler only sets a flag, which runFrame polls
 * before starting a frame. Once frames stop, finish reads the outcome and purges the scenes.
 */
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
    // A limit of 0 runs no frame but still finishes.
    while ((frameLimit_ < 0 || frames_ < frameLimit_) && runFrame()) {
    }
    return finish();
}

bool FrameLoop::runFrame() {
    Director& director = Director::getInstance();
    if (director.isEndRequested() || stopSignalled()) return false;
    if (!started_) {
        last_ = clock_.now();
        next_ = last_ + director.getAnimationInterval();
        started_ = true;
    }
    if (frameStart_) frameStart_();
    // The hook may have asked for the end; then no step runs and no frame is counted.
    if (director.isEndRequested()) return false;
    clock_.sleepUntil(next_);
    const double now = clock_.now();
    director.step(static_cast<float>(now - last_));
    last_ = now;
    next_ += director.getAnimationInterval();
    // After a stall, start counting again from now rather than racing to catch up.
    if (next_ < now) next_ = now + director.getAnimationInterval();
    ++frames_;
    return true;
}

FrameLoop::Outcome FrameLoop::finish() {
    Director& director = Director::getInstance();
    // Read before the purge, whose exit and cleanup handlers could still change the request.
    Outcome outcome = director.isRestartRequested() ? Outcome::RESTART : Outcome::EXIT;
    director.purge();
    return outcome;
}

}  // namespace engine
