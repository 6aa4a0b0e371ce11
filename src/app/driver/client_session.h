#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/clock.h"
#include "engine/scene/frame_loop.h"

namespace engine {
class Display;
class Director;
}  // namespace engine

namespace ozu {

class AppInstall;

class AppContext;

struct SessionOptions {
    // Shows this layout alone instead of starting the client.
    std::string layout;
    // Headless runs draw only the frames that are shown (screenshots); a window draws every frame.
    bool drawEveryFrame = false;
    // On virtual time each frame waits up to this long (real time) for the network while a
    // request is in flight, so answers come in the same frames however busy the machine is.
    int networkWaitMs = 0;
    // Called on each fresh context before the entry runs (the program's options for the start-up).
    std::function<void(AppContext&)> prepareContext;
};

// One run of the client on the director: start-up, frames, restarts of the entry, screenshots.
// The program and the test driver both run the client through it.
class ClientSession {
public:
    ClientSession(engine::Display& display, engine::Clock& clock, SessionOptions options);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    // Entry, boot and the game (or the layout alone). False when start-up failed; the message is
    // printed.
    bool start();
    // One frame. A restart asked for in it runs the entry again with a fresh context. False once
    // the program has ended (or a restart's start-up failed).
    bool frame();
    bool startFailed() const { return startFailed_; }
    // Frames run since the session began, restarts included.
    long long framesRun() const { return frames_; }

    // Draws the running scene as it stands and saves it as a PNG.
    bool screenshot(const std::string& path);
    // Ends the run: exits and cleans up every scene. Called by the destructor if not before.
    void finish();

    engine::Director& director() { return director_; }
    AppContext& context() { return *context_; }

private:
    bool startOnce();
    void waitForNetwork();

    engine::Display& display_;
    engine::Clock& clock_;
    SessionOptions options_;
    engine::Director& director_;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<AppInstall> install_;
    std::unique_ptr<engine::FrameLoop> loop_;
    long long frames_ = 0;
    bool startFailed_ = false;
    bool finished_ = true;
};

}  // namespace ozu
