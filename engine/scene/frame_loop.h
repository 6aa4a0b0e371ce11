#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/clock.h"
#include "engine/scene/director.h"

namespace engine {

// Drives the director (Director::getInstance(), as everywhere in the engine) at its frame interval until it
// is asked to end, a frame limit is reached or the process gets SIGINT/SIGTERM.
class FrameLoop {
public:
    enum class Outcome { EXIT, RESTART };

    explicit FrameLoop(Clock& clock) : clock_(clock) {}

    // Called at the start of every frame (the window backend polls its events here).
    void setFrameStart(std::function<void()> hook) { frameStart_ = std::move(hook); }
    // A negative limit runs until asked to stop.
    void setFrameLimit(std::int64_t frames) { frameLimit_ = frames; }

    // Runs frames up to the limit or until asked to stop, then finishes.
    Outcome run();
    // One frame: the frame-start hook, the wait until the frame is due, the director's step.
    // False, with no frame run, once the director was asked to end or a stop signal came.
    bool runFrame();
    std::int64_t framesRun() const { return frames_; }
    // What the director was last asked for; purges its scenes. Call once, after the last frame.
    Outcome finish();

    // SIGINT and SIGTERM end the loop after the current frame instead of killing the process.
    static void installStopSignals();
    static bool stopSignalled();

private:
    Clock& clock_;
    std::function<void()> frameStart_;
    std::int64_t frameLimit_ = -1;
    std::int64_t frames_ = 0;
    bool started_ = false;
    double last_ = 0, next_ = 0;
};

}  // namespace engine
