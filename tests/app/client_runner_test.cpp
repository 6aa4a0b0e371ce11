#include "app/client_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/director.h"

namespace {

int run(std::vector<std::string> args) {
    args.insert(args.begin(), "ozu");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ozu::runClient(static_cast<int>(argv.size()), argv.data());
}

class ClientRunnerTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("ozu-runner-" + std::to_string(::getpid()));
        setenv("OZU_DATA_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        unsetenv("OZU_DATA_DIR");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(ClientRunnerTest, HeadlessRunStopsAfterTheGivenFrames) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--headless", "--frames", "4"}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("stopped after 4 frames"), std::string::npos) << out;
}

TEST_F(ClientRunnerTest, BadOptionsExitWithUsage) {
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--bogus"}, {"--frames", "-1"}, {"--frames", "x"}}) {
        SCOPED_TRACE(args.back());
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("ozu:"), std::string::npos);
    }
}

}  // namespace
