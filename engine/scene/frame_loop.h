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

    Outcome run();

    // SIGINT and SIGTERM end the loop after the current frame instead of killing the process.
    static void installStopSignals();
    static bool stopSignalled();

private:
    Clock& clock_;
    std::function<void()> frameStart_;
    std::int64_t frameLimit_ = -1;
};

}  // namespace engine
