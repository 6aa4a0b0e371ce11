/*
 * Writes download records in one opening of the database and reads them back in the next, then
 * checks that a file which is no database does not stop the records from opening. Each test works
 * in its own sandbox folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/storage/download_info.h"
#include "update_fixture.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

TEST(DownloadInfoTest, RecordsLastAcrossOpeningsUntilTruncated) {
    UpdateSandbox box;
    const std::string dir = box.dir.string() + "/";
    {
        DownloadInfo info;
        ASSERT_TRUE(info.openDB(dir, "download.db"));
        info.begin();
        EXPECT_TRUE(info.add({"res/a.png", "1.0.1", 100, 40}));
        // The same path is added twice on purpose: getAll must later give two rows, not three,
        // with the 100 finished bytes of this call in place of 40.
        EXPECT_TRUE(info.add({"res/a.png", "1.0.1", 100, 100}));
        EXPECT_TRUE(info.add({"res/b.png", "1.0.1", 7, 0}));
        info.commit();
    }
    // The first object is out of scope by now, so the rows read below come from the file.
    DownloadInfo info;
    ASSERT_TRUE(info.openDB(dir, "download.db"));
    // A second open with another name changes nothing.
    ASSERT_TRUE(info.openDB(dir, "other.db"));
    EXPECT_EQ(info.dbName(), "download.db");
    auto all = info.getAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all["res/a.png"].finishedSize, 100);
    EXPECT_EQ(all["res/b.png"].size, 7);
    info.truncate();
    EXPECT_TRUE(info.getAll().empty());
}

TEST(DownloadInfoTest, DamagedFileIsMadeAnew) {
    UpdateSandbox box;
    std::ofstream(box.dir / "download.db") << "this is not a database, only some text that is long enough";
    DownloadInfo info;
    ASSERT_TRUE(info.openDB(box.dir.string() + "/", "download.db"));
    EXPECT_TRUE(info.add({"res/a.png", "1.0.1", 1, 1}));
    EXPECT_EQ(info.getAll().size(), 1u);
}

}  // namespace
}  // namespace ozu::test
