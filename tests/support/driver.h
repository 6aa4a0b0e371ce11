#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/driver/client_session.h"
#include "app/driver/screen_driver.h"
#include "engine/base/clock.h"
#include "support/startup_fixture.h"

namespace engine {
class Display;
}

namespace ozu::test {

// The client as `ozu --headless --script` runs it (the checkout's package, virtual time, drawing
// only for screenshots) in a data directory of its own, worked the way a player works it. Every
// step answers with an AssertionResult that names what it wanted and what the screen held.
class ClientDriver {
public:
    struct Options {
        // Shows this layout alone instead of starting the client.
        std::string layout;
        // Real milliseconds each frame waits for the network while a request is in flight.
        int networkWaitMs = 20;
        // The game server (--server) and the account logged in with (--login).
        std::string serverUrl;
        std::string loginAccount;
        // The screen's size in pixels.
        int width = 1280;
        int height = 720;
        // Called on each fresh context before the entry runs.
        std::function<void(AppContext&)> prepareContext;
    };

    ClientDriver();
    explicit ClientDriver(Options options);
    ~ClientDriver();
    ClientDriver(const ClientDriver&) = delete;
    ClientDriver& operator=(const ClientDriver&) = delete;

    // Entry, boot and the game, as the program starts them.
    testing::AssertionResult start();

    testing::AssertionResult waitFor(const Condition& condition,
                                     int frameLimit = ScreenDriver::DEFAULT_WAIT_FRAMES);
    testing::AssertionResult waitForScene(const std::string& className,
                                          int frameLimit = ScreenDriver::DEFAULT_WAIT_FRAMES);
    testing::AssertionResult waitForWindow(const std::string& name,
                                           int frameLimit = ScreenDriver::DEFAULT_WAIT_FRAMES);
    testing::AssertionResult waitForNode(const std::string& path,
                                         int frameLimit = ScreenDriver::DEFAULT_WAIT_FRAMES);
    testing::AssertionResult waitUntilShown(const std::string& path,
                                            int frameLimit = ScreenDriver::DEFAULT_WAIT_FRAMES);
    testing::AssertionResult waitForNetwork(int frameLimit = ScreenDriver::DEFAULT_WAIT_FRAMES);
    testing::AssertionResult expect(const Condition& condition) const;
    testing::AssertionResult frames(int count);

    // By node path or name ("alert/btn_yes", "btn_yes") or by a point in design coordinates.
    testing::AssertionResult tap(const Target& target);
    testing::AssertionResult drag(const Target& target, engine::Vec2 by,
                                  int frames = ScreenDriver::DEFAULT_GESTURE_FRAMES);
    testing::AssertionResult pinch(const Target& target, float scale,
                                   int frames = ScreenDriver::DEFAULT_GESTURE_FRAMES);
    // Taps the text field, types the text into it and presses return.
    testing::AssertionResult type(const std::string& path, const std::string& text);
    // Into $OZU_SCREENSHOT_DIR when that is set, else the sandbox; the path taken is returned.
    testing::AssertionResult screenshot(const std::string& name, std::filesystem::path* written = nullptr);
    // A player who has not signed today meets the sign-in window over the city, and closes it with
    // its close button.
    testing::AssertionResult closeSignIn(int frameLimit = 60);
    // Starts, logs in and stands in the city with its start-up requests answered and the day's
    // sign-in closed: where most runs of the dev account begin.
    testing::AssertionResult startInCity();

    std::optional<std::string> labelText(const std::string& path) const { return screen_->labelText(path); }
    engine::NodePtr findNode(const std::string& path) const { return screen_->findNode(path); }

    ScreenDriver& screen() { return *screen_; }
    ClientSession& session() { return *session_; }
    AppContext& context() { return session_->context(); }
    const StartupSandbox& sandbox() const { return sandbox_; }

private:
    static testing::AssertionResult asserted(const StepResult& result);

    StartupSandbox sandbox_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<ClientSession> session_;
    std::unique_ptr<ScreenDriver> screen_;
};

}  // namespace ozu::test
