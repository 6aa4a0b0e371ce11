/*
 * Runs the client in the test process and turns each step's StepResult into a gtest
 * AssertionResult. The constructor points the resource root at the checkout, then builds the
 * display, the session on it and the screen driver on the session. The waits for scenes, windows,
 * nodes and the network all go through waitFor with a different Condition. The resource root and
 * the FileUtils instance belong to the whole process, so drivers alive at the same time share
 * them.
 */
#include "support/driver.h"

#include <cstdlib>

#include "app/app_context.h"
#include "engine/io/file_utils.h"
#include "engine/render/display.h"

namespace ozu::test {

ClientDriver::ClientDriver() : ClientDriver(Options{}) {}

ClientDriver::ClientDriver(Options options) {
    const char* root = std::getenv("OZU_SOURCE_DIR");
    // The variable wins over the path compiled in as a macro of the same name. The final 1
    // replaces a value that is already set.
    setenv("OZU_RESOURCE_ROOT", root ? root : OZU_SOURCE_DIR, 1);
    engine::FileUtils::getInstance().reset();
    engine::FileUtils::getInstance().setNotifyMissingFile(false);
    display_ = engine::Display::open(true, "ozu", options.width, options.height);
    // Captures the options by value, because the session keeps this function and can call it after
    // the constructor has returned.
    auto prepare = [options](AppContext& c) {
        c.startup().serverUrl = options.serverUrl;
        c.startup().loginAccount = options.loginAccount;
        // The caller's function comes last, so it can still change the server address and the
        // account set above.
        if (options.prepareContext) options.prepareContext(c);
    };
    session_ = std::make_unique<ClientSession>(
        *display_, clock_,
        SessionOptions{
            .layout = options.layout, .networkWaitMs = options.networkWaitMs, .prepareContext = prepare});
    screen_ = std::make_unique<ScreenDriver>(*session_);
}

ClientDriver::~ClientDriver() {
    // Each object was built on the one released after it, so the order runs from the screen driver
    // back to the display.
    screen_.reset();
    session_.reset();
    display_.reset();
    unsetenv("OZU_RESOURCE_ROOT");
}

testing::AssertionResult ClientDriver::asserted(const StepResult& result) {
    // The message is passed on only for a failed step.
    if (result) return testing::AssertionSuccess();
    return testing::AssertionFailure() << result.message;
}

testing::AssertionResult ClientDriver::start() {
    if (session_->start()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "start-up failed (its message is in the output)";
}

testing::AssertionResult ClientDriver::waitFor(const Condition& condition, int frameLimit) {
    return asserted(screen_->waitFor(condition, frameLimit));
}

testing::AssertionResult ClientDriver::waitForScene(const std::string& className, int frameLimit) {
    return waitFor(Condition::scene(className), frameLimit);
}

testing::AssertionResult ClientDriver::waitForWindow(const std::string& name, int frameLimit) {
    return waitFor(Condition::window(name), frameLimit);
}

testing::AssertionResult ClientDriver::waitForNode(const std::string& path, int frameLimit) {
    return waitFor(Condition::node(path), frameLimit);
}

testing::AssertionResult ClientDriver::waitUntilShown(const std::string& path, int frameLimit) {
    return waitFor(Condition::visible(path), frameLimit);
}

testing::AssertionResult ClientDriver::waitForNetwork(int frameLimit) {
    return waitFor(Condition::networkIdle(), frameLimit);
}

testing::AssertionResult ClientDriver::expect(const Condition& condition) const {
    return asserted(screen_->expect(condition));
}

testing::AssertionResult ClientDriver::frames(int count) {
    return asserted(screen_->frames(count));
}

testing::AssertionResult ClientDriver::tap(const Target& target) {
    return asserted(screen_->tap(target));
}

testing::AssertionResult ClientDriver::closeSignIn(int frameLimit) {
    // Each step runs only if the one before it succeeded, and the first failure is returned with
    // its own message.
    if (auto shown = waitUntilShown("sign_in/close", frameLimit); !shown) return shown;
    // The window slides in before its button takes a touch.
    if (auto settled = frames(15); !settled) return settled;
    if (auto tapped = tap("sign_in/close"); !tapped) return tapped;
    // Waits for the window to be gone, so that the next step does not meet it while it closes.
    return waitFor(!Condition::window("sign_in"), frameLimit);
}

// Needs a player who has not signed today: closeSignIn fails when the window does not show within
// its 60 frames.
testing::AssertionResult ClientDriver::startInCity() {
    if (auto started = start(); !started) return started;
    // The city gets the longest limit, 1800 frames, because the whole start-up and login lie
    // before it.
    if (auto city = waitForWindow("main_bottom_main", 1800); !city) return city;
    if (auto idle = waitForNetwork(600); !idle) return idle;
    return closeSignIn();
}

testing::AssertionResult ClientDriver::drag(const Target& target, engine::Vec2 by, int frames) {
    // Here frames is the parameter, which hides the method of that name.
    return asserted(screen_->drag(target, by, frames));
}

testing::AssertionResult ClientDriver::pinch(const Target& target, float scale, int frames) {
    return asserted(screen_->pinch(target, scale, frames));
}

testing::AssertionResult ClientDriver::type(const std::string& path, const std::string& text) {
    return asserted(screen_->type(path, text));
}

testing::AssertionResult ClientDriver::screenshot(const std::string& name, std::filesystem::path* written) {
    const char* dir = std::getenv("OZU_SCREENSHOT_DIR");
    // The name comes without its extension: "city" is written as city.png.
    const std::filesystem::path path = std::filesystem::path(dir ? dir : sandbox_.dir()) / (name + ".png");
    // Set before the picture is taken, so the caller has the path even when the step fails.
    if (written) *written = path;
    return asserted(screen_->screenshot(path.string()));
}

}  // namespace ozu::test
