/*
 * Checks the client's own records of what it has installed. They live in three places: the current
 * list in the update folder, the list shipped in the package, and UserDefault, which holds the
 * version and one mark for each file left for later. The tests write these by hand, run one
 * operation of the records and read all of them back. The last test stands apart and checks only
 * how download addresses are built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/update/version_records.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"
#include "update_fixture.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

// Only the first character of the digit text is used, repeated 32 times, so two entries have the
// same MD5 exactly when their digits match. The entry's version is not set here; a caller that
// needs one sets it afterwards.
VersionEntry make(const std::string& path, const std::string& md5Digit, int force, std::int64_t size = 4) {
    VersionEntry e;
    e.path = path;
    e.md5 = std::string(32, md5Digit[0]);
    e.sha256 = std::string(64, 'a');
    e.size = size;
    e.force = force;
    return e;
}

class VersionRecordsTest : public ::testing::Test {
protected:
    void writePackaged(const std::vector<VersionEntry>& entries) {
        box.put("src/version.json", versionListText(entries));
    }
    void writeCurrent(const std::vector<VersionEntry>& entries) {
        std::ofstream(box.updatePath + "version.json") << versionListText(entries);
    }
    // Null means that no mark is stored, which differs from a stored "{}", an empty object.
    // Reading a field with value() from null throws, so a missing mark cannot pass for a default
    // value.
    nlohmann::json mark(const std::string& path) {
        std::string text = engine::UserDefault::getInstance().getStringForKey(lazyMarkKey(path));
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    }
    std::string r() { return engine::UserDefault::getInstance().getStringForKey("__version__"); }
    UpdateSandbox box;
};

// Files with force 1 are returned if their digest changed, as a.lua from 1 to 9, or if they are
// new, as new.lua; the unchanged same.lua is left out. Changed files with force 0 are not returned
// but get a mark, and unchanged ones get none.
TEST_F(VersionRecordsTest, ChangeDetectionFetchesChangedForceOneAndMarksTheRest) {
    writeCurrent({make("src/a.lua", "1", 1), make("res/same.png", "2", 0), make("res/old.png", "3", 0),
                  make("res/fetched.png", "4", 2), make("src/same.lua", "5", 1)});
    VersionRecords& records = box.records();
    std::vector<VersionEntry> incoming = {make("src/a.lua", "9", 1),    make("res/same.png", "2", 0),
                                          make("res/old.png", "8", 0),  make("res/fetched.png", "4", 2),
                                          make("src/same.lua", "5", 1), make("src/new.lua", "7", 1)};
    // The version is copied into the marks, so it has to be set before the call.
    for (auto& e : incoming) e.version = "1.0.1";
    auto now = records.getUpdateVersionInfos(incoming);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].path, "src/a.lua");
    EXPECT_EQ(now[1].path, "src/new.lua");
    EXPECT_TRUE(mark("res/same.png").is_null());
    // The whole object is compared, so this also proves that the mark carries no force field.
    EXPECT_EQ(
        mark("res/old.png"),
        (nlohmann::json{
            {"version", "1.0.1"}, {"size", 4}, {"path", "res/old.png"}, {"md5", std::string(32, '8')}}));
    // Force 2 is marked every time, fetched or not.
    EXPECT_FALSE(mark("res/fetched.png").is_null());
    // A slash becomes three underscores, while the dot stays.
    EXPECT_EQ(lazyMarkKey("res/ui/a.png"), "__lazy__res___ui___a.png");
}

TEST_F(VersionRecordsTest, FirstStartSeedsMarksListAndVersion) {
    writePackaged({make("src/a.lua", "1", 1), make("res/later.png", "2", 0)});
    VersionRecords& records = box.records("1.0.0");
    // Nothing is recorded before seeding; the package version becomes the recorded one only
    // through the call below.
    EXPECT_EQ(records.getVersion_(), "");
    records.seedFirstStart();
    EXPECT_EQ(r(), "1.0.0");
    // Only the file with force 0 gets a mark. The one with force 1 counts as present in the
    // package.
    EXPECT_EQ(mark("res/later.png").value("md5", ""), std::string(32, '2'));
    EXPECT_TRUE(mark("src/a.lua").is_null());
    auto current = readVersionListFile(box.updatePath + "version.json", "");
    ASSERT_TRUE(current);
    ASSERT_EQ(current->size(), 2u);
    for (const auto& e : *current) EXPECT_EQ(e.version, "1.0.0");
}

// The four copies meet four fates: same.png matches the package and stays, changed.png differs and
// is deleted, gone.png is no longer packaged and loses both copy and mark, and lazy_changed.png is
// marked for later. new_lazy.png exists only in the package and gets a mark as well.
TEST_F(VersionRecordsTest, PackageCheckReconcilesAfterANewerOrChangedPackage) {
    // Installed by a hot update at 1.0.3.
    writeCurrent({make("res/same.png", "1", 1), make("res/changed.png", "2", 1), make("res/gone.png", "3", 0),
                  make("res/lazy_changed.png", "4", 1)});
    for (const char* p : {"res/same.png", "res/changed.png", "res/gone.png", "res/lazy_changed.png"}) {
        fs::create_directories(fs::path(box.updatePath + p).parent_path());
        std::ofstream(box.updatePath + p) << "copy";
    }
    // The content of this mark does not matter, only that the check removes it.
    engine::UserDefault::getInstance().setStringForKey(lazyMarkKey("res/gone.png"), "{}");
    writePackaged({make("res/same.png", "1", 1), make("res/changed.png", "9", 1),
                   make("res/lazy_changed.png", "8", 0), make("res/new_lazy.png", "7", 0)});
    engine::UserDefault::getInstance().setStringForKey("__version__", "1.0.3");

    {
        // Not newer, and the packaged list is the one seen last: nothing is touched.
        VersionRecords& records = box.records("1.0.3");
        // Stores the digest the packaged list has right now, so the list counts as seen. With
        // 1.0.3 against 1.0.3 neither reason for a reconcile is left.
        engine::UserDefault::getInstance().setStringForKey(
            std::string(PACKAGED_LIST_MD5_KEY),
            engine::FileUtils::getInstance().md5((box.root / "src/version.json").string()));
        EXPECT_FALSE(records.pkgVersionCheck());
        EXPECT_TRUE(fs::exists(box.updatePath + "res/changed.png"));
    }
    struct Case {
        const char* name;
        std::string package;
        bool changeList;
    };
    // Each case gives one reason alone: 1.0.4 is above the recorded 1.0.3 with the list already
    // seen, and 1.0.3 is equal but the stored digest "old" no longer matches.
    for (const Case& c :
         {Case{"newer package", "1.0.4", false}, Case{"same version, changed list", "1.0.3", true}}) {
        SCOPED_TRACE(c.name);
        if (c.changeList)
            engine::UserDefault::getInstance().setStringForKey(std::string(PACKAGED_LIST_MD5_KEY), "old");
        VersionRecords& records = box.records(c.package);
        ASSERT_TRUE(records.pkgVersionCheck());
        EXPECT_TRUE(fs::exists(box.updatePath + "res/same.png"));
        EXPECT_FALSE(fs::exists(box.updatePath + "res/changed.png"));
        EXPECT_FALSE(fs::exists(box.updatePath + "res/gone.png"));
        EXPECT_TRUE(mark("res/gone.png").is_null());
        // The default of -1 makes a mark without a force field fail here. Unlike the marks from a
        // change detection, this one does carry it.
        EXPECT_EQ(mark("res/lazy_changed.png").value("force", -1), 0);
        // The name stays the same in both cases but the version does not, so a mark left over from
        // the first case would fail in the second.
        EXPECT_EQ(mark("res/new_lazy.png").value("version", ""), c.package);
        EXPECT_EQ(r(), c.package);
        // A second call finds nothing to do, which shows that the first one recorded the version
        // and the list digest. Otherwise the reconcile would run again on every check.
        EXPECT_FALSE(records.pkgVersionCheck());
        // Back to the installed state for the next case.
        writeCurrent({make("res/same.png", "1", 1), make("res/changed.png", "2", 1),
                      make("res/gone.png", "3", 0), make("res/lazy_changed.png", "4", 1)});
        for (const char* p : {"res/changed.png", "res/gone.png"}) std::ofstream(box.updatePath + p) << "copy";
        engine::UserDefault::getInstance().setStringForKey(lazyMarkKey("res/gone.png"), "{}");
        // The first case left the version at 1.0.4. Without this line the second package, 1.0.3,
        // would be older than the record instead of equal to it.
        engine::UserDefault::getInstance().setStringForKey("__version__", "1.0.3");
    }
}

TEST(UpdateAddressTest, ListAndFileAddresses) {
    // A default platform is served from the android folder. On iOS the list name also carries the
    // word size, _32 or _64, but the file addresses below do not.
    Platform desktop;
    Platform iphone32{PlatformId::IPHONE, false};
    Platform ipad64{PlatformId::IPAD, true};
    const std::string base = "http://h/res/";
    EXPECT_EQ(versionListUrl(base, desktop, "1.0.1"), "http://h/res/android/version1.0.1.json");
    EXPECT_EQ(versionListUrl(base, iphone32, "1.0.1"), "http://h/res/ios/version1.0.1_32.json");
    EXPECT_EQ(versionListUrl(base, ipad64, "1.0.1"), "http://h/res/ios/version1.0.1_64.json");
    VersionEntry e = make("res/ui/misc.json", "a", 1);
    // Only the file name goes into the address; the folder res/ui is dropped. The MD5 at the end
    // keeps files of the same name but different content apart.
    EXPECT_EQ(resourceFileUrl(base, desktop, e), "http://h/res/android/misc.json." + e.md5);
    EXPECT_EQ(resourceFileUrl(base, ipad64, e), "http://h/res/ios/misc.json." + e.md5);
    // These characters must be percent-encoded: a bare # or ? would end the path early, and a bare
    // % would be read as the start of an escape.
    e.path = "res/a b#?%.png";
    EXPECT_EQ(resourceFileUrl(base, desktop, e), "http://h/res/android/a%20b%23%3F%25.png." + e.md5);
}

}  // namespace
}  // namespace ozu::test
