/*
 * Unpacks a sound archive, one with a name that climbs out of the target folder and one that is
 * missing, then compares the reported result and the files on disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/io/unzip_utils.h"
#include "update_fixture.h"
#include "zip_writer.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

TEST(UnzipUtilsTest, UnpacksOnAWorkerAndReportsThroughPoll) {
    UpdateSandbox box;
    const fs::path good = box.dir / "good.zip";
    const fs::path bad = box.dir / "bad.zip";
    writeZipMembers(good, {{"a/one.txt", 3000}, {"two.txt", 1}});
    // The harmless member comes first on purpose: if names were checked only as each member is
    // written, fine.txt would already be on disk when the bad name is met.
    writeZipMembers(bad, {{"fine.txt", 5}, {"../escape.txt", 5}});
    struct Case {
        fs::path archive;
        int result;
        bool wrote;
    };
    for (const Case& c : {Case{good, engine::UnzipUtils::RESULT_SUCCESS, true},
                          Case{bad, engine::UnzipUtils::RESULT_BAD_NAME, false},
                          Case{box.dir / "missing.zip", engine::UnzipUtils::RESULT_OPEN, false}}) {
        SCOPED_TRACE(c.archive.filename().string());
        const fs::path dest = box.dir / ("out-" + c.archive.stem().string());
        fs::create_directories(dest);
        engine::UnzipUtils unzip;
        // Marks that no callback has come yet; the loop below ends when it changes or after 2000
        // polls.
        int result = -1;
        unzip.unzipFile(c.archive.string(), dest.string(), {}, [&](int r, int) { result = r; });
        // Nothing is called back before a poll.
        EXPECT_EQ(result, -1);
        for (int i = 0; i < 2000 && result == -1; ++i) {
            unzip.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(fs::exists(dest / "a" / "one.txt"), c.wrote);
        EXPECT_FALSE(fs::exists(dest / "fine.txt"));
        EXPECT_FALSE(fs::exists(box.dir / "escape.txt"));
        EXPECT_FALSE(unzip.busy());
    }
}

}  // namespace
}  // namespace ozu::test
