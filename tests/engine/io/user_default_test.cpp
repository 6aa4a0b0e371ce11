/*
 * Checks that UserDefault keeps strings and integers in a file and reads them back. Calling reload
 * on the shared instance stands in for a program restart, so what is read afterwards has to come
 * from the file.
 */
#include "engine/io/user_default.h"

#include <gtest/gtest.h>

#include "engine/io/file_utils.h"
#include "temp_dir.h"

namespace {

using engine::UserDefault;

class UserDefaultTest : public testing::Test {
protected:
    // The TempDir member already exists here, so reloading picks up a fresh data directory and
    // drops values held from an earlier test.
    void SetUp() override { ud.reload(); }
    void TearDown() override {}
    TempDir tmp;
    UserDefault& ud = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
    EXPECT_EQ(ud.getStringForKey("__version__", "none"), "none");
    ud.setStringForKey("__version__", "1.2.3");
    // Quotes need escaping in the file, and the last three bytes are one UTF-8 character; both
    // must come back byte for byte.
    ud.setStringForKey("name", "zombie \"hunter\" \xe5\x9f\x8e");
    ud.setIntegerForKey("volume", 80);
    // This is 2^53 + 1, which would change if it were stored as a double.
    ud.setIntegerForKey("big", 9007199254740993LL);
    ud.setIntegerForKey("gone", 1);
    ud.deleteValueForKey("gone");

    ud.reload();  // what the next start of the program reads
    EXPECT_EQ(ud.getStringForKey("__version__"), "1.2.3");
    EXPECT_EQ(ud.getStringForKey("name"), "zombie \"hunter\" \xe5\x9f\x8e");
    EXPECT_EQ(ud.getIntegerForKey("volume"), 80);
    EXPECT_EQ(ud.getIntegerForKey("big"), 9007199254740993LL);
    EXPECT_FALSE(ud.hasKey("gone"));
    EXPECT_EQ(ud.getFilePath().rfind(tmp.path(), 0), 0u);
}

TEST_F(UserDefaultTest, TextAndIntegerReadsCrossOver) {
    ud.setStringForKey("n", "42");
    ud.setStringForKey("word", "4x");
    ud.setIntegerForKey("i", -7);
    EXPECT_EQ(ud.getIntegerForKey("n"), 42);
    // "4x" begins with a digit but is not a whole number, so the default is returned and not 4.
    EXPECT_EQ(ud.getIntegerForKey("word", -1), -1);
    EXPECT_EQ(ud.getStringForKey("i"), "-7");
    EXPECT_EQ(ud.getIntegerForKey("missing", 5), 5);
}

TEST_F(UserDefaultTest, UnreadableFileStartsEmptyAndIsReplaced) {
    engine::FileUtils::getInstance().writeFile(ud.getFilePath(), "{not json");
    ud.reload();
    EXPECT_FALSE(ud.hasKey("anything"));
    // Writing after the failed read has to replace the broken text, or the next reload would come
    // up empty again.
    ud.setIntegerForKey("k", 1);
    ud.reload();
    EXPECT_EQ(ud.getIntegerForKey("k"), 1);
}

}  // namespace
