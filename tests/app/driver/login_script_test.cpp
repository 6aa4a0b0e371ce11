// The shipped login script (scripts/steps/login_dev.json): log in as "dev" against a development
// server, wait for the city and take its screenshot; from the command line and through the driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/client_runner.h"
#include "app/driver/driver_script.h"
#include "engine/render/texture.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/startup_fixture.h"

namespace ozu {
namespace {

// Built from the source directory, so the tests read the script in the source tree whatever the
// working directory is.
const std::filesystem::path kScript = std::filesystem::path(OZU_SOURCE_DIR) / "scripts/steps/login_dev.json";

// The shipped script with its screenshot taken into `shot` instead.
std::string scriptShootingInto(const std::filesystem::path& dir, const std::filesystem::path& shot) {
    // Only the screenshot path is changed, so an edit to the other steps of the shipped script is
    // tested as it stands. Missing or malformed JSON makes parse throw, which fails the calling
    // test.
    nlohmann::json steps = nlohmann::json::parse(std::ifstream(kScript));
    int shots = 0;
    for (auto& step : steps) {
        if (step.contains("screenshot")) {
            step["screenshot"] = shot.string();
            ++shots;
        }
    }
    // With no screenshot step nothing would be written to the expected file, and with two the
    // second would replace the first. The function returns a value, so the fatal ASSERT form
    // cannot be used here.
    EXPECT_EQ(shots, 1) << "the login script takes one screenshot";
    const auto path = dir / "login_dev.json";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // caller opens the file.
    std::ofstream(path) << steps.dump(2);
    return path.string();
}

// Calls the client's entry point inside the test process. The program name goes in first, as
// argv[0], and must do so before the pointers are taken, since inserting moves the strings.
int run(std::vector<std::string> args) {
    args.insert(args.begin(), "ozu");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return runClient(static_cast<int>(argv.size()), argv.data());
}

// The city, not the login scene: its grass fills the middle of the screen.
void expectCity(const std::filesystem::path& shot) {
    // A failed ASSERT leaves only this function, not the test that called it, so callers use it as
    // their last check.
    const auto picture = engine::Texture::load(shot.string());
    ASSERT_TRUE(picture) << shot;
    EXPECT_EQ(picture->width(), 1280);
    const engine::Rgba grass = picture->pixel(460, 300);
    EXPECT_GT(grass.g, grass.r) << "no city ground in " << shot;
    EXPECT_GT(grass.g, grass.b) << "no city ground in " << shot;
}

TEST(LoginScript, PassesFromTheCommandLine) {
    test::StartupSandbox box;
    test::DevServerHost server;
    // The variable belongs to the whole process and would reach later tests. It is unset, and both
    // captures are ended, before the first ASSERT that could leave the test early.
    setenv("OZU_RESOURCE_ROOT", OZU_SOURCE_DIR, 1);
    const auto shot = box.dir() / "shots" / "main_scene.png";
    const std::string script = scriptShootingInto(box.dir(), shot);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = run({"--headless", "--server", server.url(), "--login", "dev", "--script", script});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("OZU_RESOURCE_ROOT");
    ASSERT_EQ(status, 0) << err;
    EXPECT_NE(out.find("ozu: main scene (player"), std::string::npos) << out;
    EXPECT_NE(out.find("passed"), std::string::npos) << out;
    expectCity(shot);
}

TEST(LoginScript, PassesThroughTheDriver) {
    // Declared before the driver and so destroyed after it: the server is there for as long as the
    // client runs.
    test::DevServerHost server;
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    const auto shot = driver.sandbox().dir() / "main_scene.png";
    std::string error;
    // Loaded before the client starts, so a script that does not parse fails with its own error
    // and not as a failed run.
    const auto script = DriverScript::load(scriptShootingInto(driver.sandbox().dir(), shot), error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(driver.start());
    const StepResult result = script->run(driver.screen(), nullptr);
    ASSERT_TRUE(result) << result.message;
    EXPECT_TRUE(driver.expect(Condition::scene("MainScene")));
    EXPECT_TRUE(driver.context().startup().mainScenePlayer.has_value());
    expectCity(shot);
}

// Without an account nobody presses start: the wait for the city runs out and says where it stood.
TEST(LoginScript, WithoutAnAccountTheWaitForTheCityFailsNamingIt) {
    test::StartupSandbox box;
    test::DevServerHost server;
    setenv("OZU_RESOURCE_ROOT", OZU_SOURCE_DIR, 1);
    const std::string script = scriptShootingInto(box.dir(), box.dir() / "never.png");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = run({"--headless", "--server", server.url(), "--script", script});
    // The text is not needed, but the capture has to be ended, as gtest allows only one capture of
    // a stream at a time.
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("OZU_RESOURCE_ROOT");
    EXPECT_EQ(status, 1);
    // The error has to give the step, the condition waited for and the scene the client was in.
    // The step number is tied to the shipped script: a step added before the wait for the city
    // changes it.
    for (const char* part :
         {"failed at step 3", "scene \"MainScene\" running", "scene LoadingScene", "login"})
        EXPECT_NE(err.find(part), std::string::npos) << part << " in: " << err;
    // The run stops at the failed step, so the screenshot is not taken.
    EXPECT_FALSE(std::filesystem::exists(box.dir() / "never.png"));
}

}  // namespace
}  // namespace ozu
