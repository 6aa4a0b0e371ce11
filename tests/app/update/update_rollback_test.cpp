/*
 * Installs version 1.0.1 into a sandbox and checks what can be taken back afterwards. The fixture
 * puts an old table and an empty list in the update folder, and both of its tests install over
 * them; one then rolls the install back, the other drops the rollback data. Starting an install
 * only begins it, so a start has to be followed by pumping the installer until the finish callback
 * has run. The last test builds its own sandbox with a throttled store and looks only at the
 * progress numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/update/install_rollback.h"
#include "engine/io/user_default.h"
#include "update_fixture.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

// The free space is a fixed 2^40 bytes, so the result of an install does not depend on the disk of
// the machine that runs the test.
UpdateInstaller::Options rollbackInstallerOptions(const UpdateSandbox& box) {
    UpdateInstaller::Options o;
    o.updatePath = box.updatePath;
    o.publicKey = box.keys.publicKey;
    o.freeSpace = [](const std::string&) { return std::optional<std::uint64_t>(1ull << 40); };
    return o;
}

// The callback writes to locals by reference, so the pump must see it finish before this returns.
// If the pump gives up, the result is still NONE; only the failed expectation tells that apart
// from a good install.
InstallFailure installOnce(UpdateSandbox& box, UpdateInstaller& installer, const std::string& version) {
    bool finished = false;
    InstallFailure failure = InstallFailure::NONE;
    installer.start(box.plan(version), nullptr, [&](InstallFailure f, const std::string&) {
        finished = true;
        failure = f;
    });
    EXPECT_TRUE(UpdateSandbox::pumpUntil(installer, [&] { return finished; }));
    return failure;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A client on 1.0.0 that already holds an updated copy of one table.
class UpdateRollbackTest : public ::testing::Test {
protected:
    // The two published files cover both ways of undoing: skill.json has an older copy that must
    // come back, while new.png has none and must be deleted. The recorded version 1.0.0 is what a
    // rollback has to restore.
    void SetUp() override {
        box.put("src/data/tables/skill.json", "the new skill table");
        box.put("res/ui/new.png", patternBytes(3000, 4));
        ASSERT_TRUE(box.publish("1.0.1").ok);
        writeText(box.updatePath + "src/data/tables/skill.json", "the old skill table");
        writeText(box.updatePath + "version.json", "[]");
        box.records().setResourceVersion_("1.0.0");
        box.serve();
    }
    UpdateSandbox box;
};

TEST_F(UpdateRollbackTest, ABadVersionIsUndoneAndMarked) {
    UpdateInstaller installer(box.records(), rollbackInstallerOptions(box));
    ASSERT_EQ(installOnce(box, installer, "1.0.1"), InstallFailure::NONE);
    ASSERT_EQ(fileText(box.updatePath + "src/data/tables/skill.json"), "the new skill table");
    // The target is the version that would be undone, 1.0.1, not the 1.0.0 that would be restored.
    EXPECT_EQ(rollbackTarget(box.updatePath), "1.0.1");

    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    ASSERT_TRUE(rollBackInstall(box.updatePath, box.records(), defaults));
    EXPECT_EQ(fileText(box.updatePath + "src/data/tables/skill.json"), "the old skill table");
    EXPECT_FALSE(fs::exists(box.updatePath + "res/ui/new.png"));
    EXPECT_EQ(fileText(box.updatePath + "version.json"), "[]");
    EXPECT_EQ(defaults.getStringForKey("__version__"), "1.0.0");
    // The mark holds for the exact version only, so a later 1.0.2 is not blocked by it.
    EXPECT_TRUE(isBadVersion(defaults, "1.0.1"));
    EXPECT_FALSE(isBadVersion(defaults, "1.0.2"));
    // Undone once; nothing is left to undo.
    EXPECT_EQ(rollbackTarget(box.updatePath), "");
    EXPECT_FALSE(rollBackInstall(box.updatePath, box.records(), defaults));
}

TEST_F(UpdateRollbackTest, AGoodStartDropsWhatWasSetAside) {
    UpdateInstaller installer(box.records(), rollbackInstallerOptions(box));
    ASSERT_EQ(installOnce(box, installer, "1.0.1"), InstallFailure::NONE);
    dropRollback(box.updatePath);
    EXPECT_EQ(rollbackTarget(box.updatePath), "");
    // With the rollback data gone the call must report false and leave the installed files as they
    // are.
    EXPECT_FALSE(rollBackInstall(box.updatePath, box.records(), engine::UserDefault::getInstance()));
    EXPECT_EQ(fileText(box.updatePath + "src/data/tables/skill.json"), "the new skill table");
}

// Eight equal files over a slow line: the bar is the sum of every transfer, so it is well past
// an eighth before any one file is complete.
TEST(UpdateProgressTest, ProgressSumsEveryChain) {
    UpdateSandbox box;
    constexpr std::size_t SIZE = 96 * 1024;
    for (int i = 0; i < 8; ++i) box.put("res/ui/f" + std::to_string(i) + ".png", patternBytes(SIZE, 10 + i));
    ASSERT_TRUE(box.publish("1.0.1").ok);
    box.records().setResourceVersion_("1.0.0");
    dev::UpdateStoreOptions slow;
    slow.throttle = 64 * 1024;
    box.serve(slow);
    UpdateInstaller installer(box.records(), rollbackInstallerOptions(box));
    InstallPlan plan = box.plan("1.0.1");
    double bestBeforeAnyFile = 0;
    bool finished = false;
    installer.start(
        plan,
        [&](std::int64_t done, std::int64_t total, double) {
            // Samples count only while no file is complete. The check on total keeps the division
            // away from zero.
            if (installer.filesDone() == 0 && total > 0)
                bestBeforeAnyFile = std::max(bestBeforeAnyFile, static_cast<double>(done) / total);
        },
        [&](InstallFailure f, const std::string&) {
            EXPECT_EQ(f, InstallFailure::NONE);
            finished = true;
        });
    // The third argument raises the pump's limit to leave room for the throttled transfers.
    ASSERT_TRUE(UpdateSandbox::pumpUntil(
        installer, [&] { return finished; }, 30000));
    // The total is 8 * 96 KiB = 768 KiB. A bar that followed one file could show at most 1/8 =
    // 0.125 before that file ended; 0.4 is about 307 KiB, more than three whole files, and needs
    // several transfers added up.
    EXPECT_GT(bestBeforeAnyFile, 0.4);
}

}  // namespace
}  // namespace ozu::test
