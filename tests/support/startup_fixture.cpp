/*
 * Gives a test its own data folder and resets the engine's shared singletons on both entry and
 * exit, so that state does not leak between tests. Since the environment variable and the
 * singletons belong to the whole process, sandboxes should not overlap in time.
 */
#include "support/startup_fixture.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

#include "engine/base/callback_guard.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"
#include "engine/native/engine_notification_center.h"
#include "engine/scene/director.h"

namespace ozu::test {

namespace {

void cleanEngine() {
    engine::Director::getInstance().reset();
    engine::EngineNotificationCenter::get().reset();
    engine::FileUtils::getInstance().reset();
    engine::FileUtils::getInstance().setNotifyMissingFile(false);
    engine::setCallbackErrorHandler({});
}

}  // namespace

StartupSandbox::StartupSandbox() {
    // The process id separates concurrent test runs, and the counter separates sandboxes within
    // one process.
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("ozu-startup-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Set before the reload below, so that the reload runs with the sandbox's folder in the
    // environment.
    setenv("OZU_DATA_DIR", (dir_ / "data").c_str(), 1);
    cleanEngine();
    engine::UserDefault::getInstance().reload();
}

StartupSandbox::~StartupSandbox() {
    cleanEngine();
    unsetenv("OZU_DATA_DIR");
    engine::UserDefault::getInstance().reload();
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path StartupSandbox::write(const std::string& relative, const std::string& text) const {
    std::filesystem::path path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::filesystem::path shippedScripts() {
    const char* root = std::getenv("OZU_SOURCE_DIR");
    return std::filesystem::path(root ? root : OZU_SOURCE_DIR) / "src";
}

std::string infosFile(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictBody +
           "</dict></plist>\n";
}

}  // namespace ozu::test
