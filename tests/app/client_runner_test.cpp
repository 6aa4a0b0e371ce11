/*
 * Runs the whole client inside the test process: each start goes through runClient with a command
 * line built in the test, and the tests judge the exit status and the captured output. The
 * resource root and the data folder reach the client through environment variables, and the file
 * utilities and the director are process-wide, so the fixture puts them back after each test. A
 * finished run is expected to give 0, a failed start-up or script step 1, and bad options or an
 * unusable script 2. A test that changes the resource root resets the file utilities before it
 * runs the client.
 */
#include "app/client_runner.h"
#include "app/resource_root.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fstream>
#include <optional>

#include "engine/io/file_utils.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "support/dev_client.h"

namespace {

// The arguments come by value because argv points into these strings, which have to stay alive and
// unmoved until the client returns. The program name goes in first, before any pointer is taken,
// since an insertion may move the strings.
int run(std::vector<std::string> args) {
    args.insert(args.begin(), "ozu");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ozu::runClient(static_cast<int>(argv.size()), argv.data());
}

class ClientRunnerTest : public testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes that run at the same time out of each other's
        // folder. Tests within one process share the name, which is why TearDown removes the
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("ozu-runner-" + std::to_string(::getpid()));
        setenv("OZU_DATA_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        // Singletons outlive a test, so a scene or a resource root left here would leak into the
        // next run in the same process.
        engine::Director::getInstance().reset();
        unsetenv("OZU_DATA_DIR");
        unsetenv("OZU_RESOURCE_ROOT");
        engine::FileUtils::getInstance().reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// Runs from a package made of the checkout's script folder and the given package information.
void usePackage(const std::filesystem::path& dir, const char* infos) {
    std::filesystem::create_directories(dir / "res" / "common");
    // Creating the link throws when the name is already there, so each call needs a folder that
    // has not been used before.
    std::filesystem::create_symlink(std::filesystem::path(OZU_SOURCE_DIR) / "src", dir / "src");
    // A null leaves the file out altogether, while a string is written as it stands, even when it
    // is malformed. The temporary stream closes at the end of the statement, so the text is on
    // disk before the client starts.
    if (infos) std::ofstream(dir / "res" / "common" / ".infos") << infos;
    setenv("OZU_RESOURCE_ROOT", dir.c_str(), 1);
    engine::FileUtils::getInstance().reset();
}

TEST_F(ClientRunnerTest, HeadlessRunGoesThroughStartUpToTheLoginScene) {
    setenv("OZU_RESOURCE_ROOT", OZU_SOURCE_DIR, 1);
    engine::FileUtils::getInstance().reset();
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--headless", "--frames", "30"}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // Each search starts where the previous stage was found, so the stages must appear in this
    // order and not merely somewhere. A stage that is missing leaves the position alone, and the
    // later ones are still looked for.
    size_t at = 0;
    for (const char* stage :
         {"ozu: entry", "ozu: boot", "ozu: fill: data tables", "ozu: fill: script-error handler",
          "ozu: screen:", "ozu: login scene", "stopped after 30 frames"}) {
        size_t found = out.find(stage, at);
        EXPECT_NE(found, std::string::npos) << stage << " in\n" << out;
        if (found != std::string::npos) at = found;
    }
}

// Started from another folder without a resource root, the program finds its packaged files above
// itself (the test program lives in the checkout's build folder, as the client does).
TEST_F(ClientRunnerTest, AProgramStartedFromAnotherFolderFindsItsPackagedFiles) {
    unsetenv("OZU_RESOURCE_ROOT");
    // The working directory belongs to the whole process and is about to move into the folder that
    // TearDown deletes. It is put back right after the run, before the checks.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(dir_ / "elsewhere");
    std::filesystem::current_path(dir_ / "elsewhere");
    engine::FileUtils::getInstance().reset();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = run({"--headless", "--frames", "5"});
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(before);
    EXPECT_EQ(status, 0) << err;
    EXPECT_NE(out.find("ozu: login scene"), std::string::npos) << out;
    // Compares the folders themselves and not their spelling, so a root reached by another path to
    // the same folder still matches.
    EXPECT_TRUE(
        std::filesystem::equivalent(engine::FileUtils::getInstance().getResourceRoot(), OZU_SOURCE_DIR));
    // A folder with nothing packaged above it has no root to offer.
    EXPECT_FALSE(ozu::packagedRootAbove(dir_ / "elsewhere"));
}

// A build folder inside the checkout finds the files above the program; one configured outside it
// (cmake -S . -B ../elsewhere) in the checkout it was configured from, when that holds them.
TEST_F(ClientRunnerTest, APackagedRootIsAboveTheProgramOrInTheConfiguredCheckout) {
    // Two complete roots, so that the first case can tell which of them wins when both could
    // serve.
    for (const char* checkout : {"tree", "other"}) {
        std::filesystem::create_directories(dir_ / checkout / "res" / "common");
        std::ofstream(dir_ / checkout / "res" / "common" / ".infos") << "{}";
    }
    std::filesystem::create_directories(dir_ / "empty");
    const struct {
        // The program paths need not exist. In the first case the search climbs from
        // tree/build/tests to tree and takes it, although the configured folder "other" holds the
        // files too. In the second nothing lies above elsewhere/tests, so the configured folder
        // decides.
        const char* what;
        std::filesystem::path program, configured;
        std::optional<std::filesystem::path> root;
    } cases[] = {
        {"inside the checkout", dir_ / "tree" / "build" / "tests", dir_ / "other", dir_ / "tree"},
        {"outside the checkout", dir_ / "elsewhere" / "tests", dir_ / "tree", dir_ / "tree"},
        {"a configured folder without the files", dir_ / "elsewhere" / "tests", dir_ / "empty", std::nullopt},
        {"no configured folder", dir_ / "elsewhere" / "tests", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ozu::packagedRootFor(c.program, c.configured), c.root) << c.what;
}

// Writes a script into the test's directory.
std::string writeScript(const std::filesystem::path& dir, const std::string& name, const std::string& steps) {
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    // The stream is a temporary and closes here, so the script is complete when the client opens
    // it.
    std::ofstream(path) << steps;
    return path.string();
}

TEST_F(ClientRunnerTest, ScriptedRunPassesAndLeavesItsScreenshot) {
    setenv("OZU_RESOURCE_ROOT", OZU_SOURCE_DIR, 1);
    engine::FileUtils::getInstance().reset();
    // Nothing in the test creates the "shots" folder; the picture can only be loaded below if the
    // run makes it.
    const auto shot = dir_ / "shots" / "login.png";
    const std::string script = writeScript(dir_, "login.json",
                                           R"([{"wait": {"scene": "LoadingScene"}, "limit": 60},
                                               {"frames": 5},
                                               {"screenshot": ")" +
                                               shot.string() + R"("}])");
    testing::internal::CaptureStdout();
    // No frame count is given: the run ends when the script's steps are done.
    EXPECT_EQ(run({"--headless", "--script", script}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("passed"), std::string::npos) << out;
    // Loading the picture back shows that a readable image was written, not just a file with that
    // name.
    const auto picture = engine::Texture::load(shot.string());
    ASSERT_TRUE(picture) << out;
    EXPECT_EQ(picture->width(), 1280);
}

TEST_F(ClientRunnerTest, ScriptWaitingForAWindowThatNeverOpensFailsNamingIt) {
    setenv("OZU_RESOURCE_ROOT", OZU_SOURCE_DIR, 1);
    engine::FileUtils::getInstance().reset();
    // The first wait has to succeed so that the failure falls on the second. Steps are counted
    // from one and the limit is in frames, hence "step 2" and "waited 40 frames" below.
    const std::string script = writeScript(dir_, "never.json",
                                           R"([{"wait": {"scene": "LoadingScene"}, "limit": 60},
                                               {"wait": {"window": "mail"}, "limit": 40}])");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The login window opens on a server that answers its region request.
    ozu::test::DevServerHost server;
    EXPECT_EQ(run({"--headless", "--server", server.url(), "--script", script}), 1);
    // The capture has to be ended even though this text is not used.
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // The report must say what was awaited and also where the client stood: its scene and the
    // windows that were open.
    for (const char* part : {"failed at step 2", "wait for window \"mail\" open", "waited 40 frames",
                             "scene LoadingScene", "windows: login"})
        EXPECT_NE(err.find(part), std::string::npos) << part << " in: " << err;
}

TEST_F(ClientRunnerTest, AScriptWithAMistakeStopsBeforeStartUp) {
    const std::string script = writeScript(dir_, "typo.json", R"([{"wiat": {"window": "mail"}}])");
    // A misspelt step, a script file that does not exist, and a script given together with a frame
    // count. The first entry spells out its type because the loop takes the list's element type
    // from it.
    for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--script", script},
                                          {"--headless", "--script", (dir_ / "none.json").string()},
                                          {"--script", script, "--frames", "3"}}) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(args), 2);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        // The entry line is the first stage a normal start prints, so its absence shows that the
        // arguments were refused before start-up.
        EXPECT_EQ(out.find("ozu: entry"), std::string::npos) << out;
        EXPECT_NE(err.find("ozu: "), std::string::npos) << err;
    }
}

TEST_F(ClientRunnerTest, BrokenPackageInformationEndsStartUp) {
    struct Case {
        const char* label;
        const char* infos;
        const char* says;
    };
    // No file and a file cut off in the middle end with the same message, since neither yields a
    // language. The last one does yield a language, but "../x" would lead out of its folder and is
    // refused for that.
    const Case cases[] = {
        {"missing", nullptr, "has no \"lang\""},
        {"not a dictionary", "<plist><dict><key>lang</key>", "has no \"lang\""},
        {"path as language", "<plist><dict><key>lang</key><string>../x</string></dict></plist>",
         "not a plain folder name"},
    };
    // Gives every case its own folder, pkg0 to pkg2, because usePackage cannot fill the same one
    // twice.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        usePackage(dir_ / ("pkg" + std::to_string(n++)), c.infos);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(run({"--headless", "--frames", "3"}), 1);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("ozu: start-up failed"), std::string::npos) << err;
        EXPECT_NE(err.find(".infos"), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // Start-up has to end before the filling stages, which a good package reaches.
        EXPECT_EQ(out.find("ozu: fill"), std::string::npos) << out;
    }
}

TEST_F(ClientRunnerTest, BadOptionsExitWithUsage) {
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--bogus"}, {"--frames", "-1"}, {"--frames", "x"}}) {
        // The last argument names the case: an unknown option, a negative count and a count that
        // is not a number.
        SCOPED_TRACE(args.back());
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("ozu:"), std::string::npos);
    }
}

}  // namespace
