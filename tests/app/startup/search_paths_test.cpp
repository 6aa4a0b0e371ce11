/*
 * Checks which folders scripts, resources and language files are looked up in on each platform,
 * and that a package's language is a usable folder name. The path functions turn a platform and an
 * update root into an ordered list in which earlier entries win. One test feeds such lists to the
 * real table source and file utilities over files in a sandbox. The language test parses small
 * info texts and expects packageLanguage to return the name or throw a ScriptError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/core/script_error.h"
#include "app/tables/table_source.h"
#include "boot.h"
#include "engine/io/file_utils.h"
#include "engine/io/value_map_file.h"
#include "entry.h"
#include "support/startup_fixture.h"

namespace ozu {
namespace {

using Paths = std::vector<std::string>;

TEST(SearchPaths, ScriptFoldersFollowThePlatform) {
    const std::string u = "/support/pkg/";
    struct Case {
        const char* label;
        Platform platform;
        Paths expected;
    };
    // The flag picks src64 over src on Apple devices only; Android stays with src although its
    // flag is true. Desktop gets no update folder, and a platform value the function does not know
    // yields an empty list instead of a default.
    const Case cases[] = {
        {"desktop", {PlatformId::DESKTOP, true}, {"src/"}},
        {"android", {PlatformId::ANDROID, true}, {u + "src/", "src/"}},
        {"iphone 64-bit", {PlatformId::IPHONE, true}, {u + "src64/", "src64/"}},
        {"iphone 32-bit arm", {PlatformId::IPHONE, false}, {u + "src/", "src/"}},
        {"ipad 64-bit", {PlatformId::IPAD, true}, {u + "src64/", "src64/"}},
        {"unknown platform", {static_cast<PlatformId>(7), true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(scriptSearchPaths(c.platform, u), c.expected);
    }
}

TEST(SearchPaths, ResourceAndLanguageFoldersPutTheUpdateFirst) {
    const std::string u = "/support/pkg/";
    Platform android{PlatformId::ANDROID, true};
    // Both update folders come before both packaged ones, so an updated file in web even wins over
    // a packaged one in common.
    EXPECT_EQ(resourceSearchPaths(android, u),
              (Paths{u + "res/common", u + "res/web", "res/common", "res/web"}));
    EXPECT_EQ(languageSearchPaths(android, u, "zh_tw"), (Paths{u + "res/local/zh_tw", "res/local/zh_tw"}));
    // A default-built Platform behaves as desktop, which ignores the update root.
    Platform desktop;
    EXPECT_EQ(resourceSearchPaths(desktop, u), (Paths{"res/common", "res/web"}));
    EXPECT_EQ(languageSearchPaths(desktop, u, "zh_tw"), (Paths{"res/local/zh_tw"}));
    // The separator is added only where it is missing, so both spellings of the support folder
    // give the same path.
    EXPECT_EQ(versionUpdatePath("/a/support/", "com.x"), "/a/support/com.x/");
    EXPECT_EQ(versionUpdatePath("/a/support", "com.x"), "/a/support/com.x/");
}

TEST(SearchPaths, StorePageOnlyOnPhones) {
    EXPECT_FALSE(storePage(Platform{}, "com.x").has_value());
    auto android = storePage({PlatformId::ANDROID, true}, "com.x");
    // Stops the test here if there is no page, since the next line reads the value.
    ASSERT_TRUE(android.has_value());
    // The page must end with the package id; 5 is the length of "com.x".
    EXPECT_EQ(android->substr(android->size() - 5), "com.x");
    EXPECT_TRUE(storePage({PlatformId::IPAD, true}, "com.x").has_value());
}

// A file shipped both in the update directory and in the package comes from the update directory;
// one only in the package still comes from there.
TEST(SearchPaths, UpdatedFilesWinOverPackagedOnes) {
    test::StartupSandbox box;
    // The path functions join their folder names directly onto this root, so it needs the closing
    // slash.
    const std::string update = (box.dir() / "update").string() + "/";
    box.write("update/src64/data/tables/t.json", "updated");
    box.write("package/src64/data/tables/t.json", "packaged");
    box.write("package/src64/data/tables/only.json", "packaged only");
    box.write("update/res/common/a.png", "updated");
    box.write("package/res/common/a.png", "packaged");
    box.write("package/res/common/b.png", "packaged only");

    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The packaged entries are relative, such as "src64/", and resolve against this root, while
    // the update entries are absolute. FileUtils is one shared instance, so the setting is not
    // local to this context.
    files.setResourceRoot((box.dir() / "package").string());
    // The 64-bit iPhone makes the script folders src64, matching where the files above were
    // written.
    AppContext context(Platform{PlatformId::IPHONE, true});
    context.startup().scriptSearchPaths = scriptSearchPaths(context.platform(), update);
    TableSource tables = TableSource::fromDirectories(context.scriptRoots());
    EXPECT_EQ(tables.load("t"), "updated");
    EXPECT_EQ(tables.load("only"), "packaged only");

    files.setSearchPaths(resourceSearchPaths(context.platform(), update));
    // A file that is not found turns into an empty text, so the check fails with a readable
    // difference.
    EXPECT_EQ(files.readFile("a.png").value_or(""), "updated");
    EXPECT_EQ(files.readFile("b.png").value_or(""), "packaged only");
}

TEST(PackageInfos, LanguageMustBePresentAndAPlainFolderName) {
    struct Case {
        const char* label;
        std::string body;
        // Part of the expected message; it tells a language that is absent, empty or not a text
        // from one that could lead out of its folder.
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {"plain", "<key>lang</key><string>zh_tw</string>", nullptr},
        {"with a dash", "<key>lang</key><string>en-US</string>", nullptr},
        {"no lang", "<key>mode</key><string>x</string>", "has no \"lang\""},
        {"empty lang", "<key>lang</key><string></string>", "has no \"lang\""},
        {"lang not a text", "<key>lang</key><integer>3</integer>", "has no \"lang\""},
        {"parent folder", "<key>lang</key><string>..</string>", "not a plain folder name"},
        {"climbs out", "<key>lang</key><string>../../etc</string>", "not a plain folder name"},
        {"absolute", "<key>lang</key><string>/tmp</string>", "not a plain folder name"},
        {"backslash", "<key>lang</key><string>a\\b</string>", "not a plain folder name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        nlohmann::json infos = engine::parseValueMap(test::infosFile(c.body));
        if (!c.error) {
            // The name must come back unchanged, so the dash and capitals of "en-US" are kept.
            EXPECT_EQ(packageLanguage(infos), infos["lang"].get<std::string>());
            continue;
        }
        try {
            packageLanguage(infos);
            // Reached only when packageLanguage returns for a case that should be refused.
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            // The message has to give the reason and also mention ".infos", so that the reader
            // knows which file to look at.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(".infos"), std::string::npos) << e.what();
        }
    }
    // An absent or broken file reads as an empty dictionary, which has no language either.
    EXPECT_THROW(packageLanguage(engine::parseValueMap("<plist><dict><key>lang")), ScriptError);
    // The same rule without the parser: an empty object is refused by packageLanguage itself.
    EXPECT_THROW(packageLanguage(nlohmann::json::object()), ScriptError);
}

}  // namespace
}  // namespace ozu
