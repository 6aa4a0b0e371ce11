/*
 * Checks FileUtils against real files in a temporary directory: lookup along search paths, file
 * and directory operations, MD5 digests and the place of the data directories. FileUtils is a
 * shared singleton, so the fixture resets it before and after each test to keep one test's paths
 * from reaching the next. Tests lay out files with TempDir and then compare the paths, contents
 * and results that FileUtils gives back.
 */
#include "engine/io/file_utils.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace {

using engine::FileUtils;

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        // Resetting comes before the setters, so nothing it clears can undo them.
        fu.reset();
        fu.setResourceRoot(tmp.path() + "package");
        fu.setNotifyMissingFile(false);
    }
    void TearDown() override { fu.reset(); }
    // Built with the fixture, before SetUp runs, so OZU_DATA_DIR already points into this
    // directory when FileUtils is reset.
    TempDir tmp;
    FileUtils& fu = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndTheUpdateDirectoryWins) {
    std::string update = tmp.path() + "update/";
    tmp.write("update/res/common/both.json", "updated");
    tmp.write("package/res/common/both.json", "packaged");
    tmp.write("package/res/common/only_packaged.json", "packaged");
    tmp.write("package/res/web/web.json", "web");
    tmp.write("package/root.txt", "root");
    // The first two entries are absolute and the last two relative; relative ones resolve against
    // the resource root, here the package directory. both.json exists under both trees, and the
    // earlier entry decides.
    fu.setSearchPaths({update + "res/common", update + "res/web", "res/common", "res/web"});

    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"both.json", update + "res/common/both.json"},
        {"only_packaged.json", tmp.path() + "package/res/common/only_packaged.json"},
        {"web.json", tmp.path() + "package/res/web/web.json"},
        {"root.txt", tmp.path() + "package/root.txt"},  // the root itself is the last place looked
        {"absent.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fu.fullPathForFilename(c.name), c.expected);
        // An empty expected path stands for "not found", so the existence check has to agree with
        // the lookup for each name.
        EXPECT_EQ(fu.isFileExist(c.name), !c.expected.empty());
    }
    EXPECT_EQ(fu.readFile("both.json").value_or(""), "updated");
    EXPECT_FALSE(fu.readFile("absent.json").has_value());

    // A path added at the front now wins over everything.
    tmp.write("override/both.json", "front");
    // The flag true puts the path first instead of last. It is passed without a trailing slash and
    // is stored with one.
    fu.addSearchPath(tmp.path() + "override", true);
    EXPECT_EQ(fu.readFile("both.json").value_or(""), "front");
    EXPECT_EQ(fu.getSearchPaths().front(), tmp.path() + "override/");

    // An empty search path stands for the resource root.
    fu.setSearchPaths({"", "res/common"});
    EXPECT_EQ(fu.fullPathForFilename("root.txt"), tmp.path() + "package/root.txt");
}

TEST_F(FileUtilsTest, DirectoryAndFileOperations) {
    std::string dir = tmp.path() + "a/b/c";
    ASSERT_TRUE(fu.createDirectory(dir));
    EXPECT_TRUE(fu.isDirectoryExist(dir));
    tmp.write("a/b/c/z.dmp", "z");
    tmp.write("a/b/c/a.dmp", "a");
    std::filesystem::create_directory(dir + "/sub");
    // Entries come back as full paths in name order: z.dmp was written first but is listed second,
    // and the subdirectory is left out.
    EXPECT_EQ(fu.listFiles(dir), (std::vector<std::string>{dir + "/a.dmp", dir + "/z.dmp"}));
    EXPECT_TRUE(fu.listFiles(tmp.path() + "nowhere").empty());

    // The three-argument form takes a directory and two names inside it; the two-argument form
    // below takes two whole paths.
    EXPECT_TRUE(fu.renameFile(dir, "a.dmp", "b.dmp"));
    EXPECT_TRUE(fu.isFileExist(dir + "/b.dmp"));
    EXPECT_FALSE(fu.isFileExist(dir + "/a.dmp"));
    EXPECT_FALSE(fu.renameFile(dir + "/missing", dir + "/x"));

    EXPECT_TRUE(fu.writeFile(dir + "/w.txt", "written"));
    EXPECT_EQ(fu.readFile(dir + "/w.txt").value_or(""), "written");
    EXPECT_EQ(fu.getFileSize(dir + "/w.txt"), 7);
    EXPECT_TRUE(fu.removeFile(dir + "/w.txt"));
    // Removing the same file a second time reports false, since nothing was there to remove.
    EXPECT_FALSE(fu.removeFile(dir + "/w.txt"));

    // The tree still holds b/c with files and a subdirectory, so removal has to be recursive.
    EXPECT_TRUE(fu.removeDirectory(tmp.path() + "a"));
    EXPECT_FALSE(fu.isDirectoryExist(dir));
}

TEST_F(FileUtilsTest, Md5OfFilesAndData) {
    std::string path = tmp.write("abc.txt", "abc");
    EXPECT_EQ(fu.md5(path), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(FileUtils::md5OfData(""), "d41d8cd98f00b204e9800998ecf8427e");
    // A missing file gives an empty string, which differs from the digest of empty data above.
    EXPECT_EQ(fu.md5(tmp.path() + "missing"), "");
}

TEST_F(FileUtilsTest, DataDirectoriesLiveUnderTheOverride) {
    std::string base = tmp.path() + "data/";
    EXPECT_EQ(fu.getDataRoot(), base);
    for (const std::string& dir : {fu.getWritablePath(), fu.getSupportPath(), fu.getDocumentPath()}) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(dir.rfind(base, 0), 0u) << dir;
        EXPECT_EQ(dir.back(), '/');
        EXPECT_TRUE(fu.isDirectoryExist(dir)) << dir;
    }
    EXPECT_NE(fu.getWritablePath(), fu.getSupportPath());
}

}  // namespace
