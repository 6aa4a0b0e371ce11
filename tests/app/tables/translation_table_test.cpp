/*
 * Checks two readers of the translation_zh_tw table. TranslationTable rewrites bars and double
 * colons as newlines and answers an unknown key with an empty string, while EarlyTranslation
 * returns the stored text untouched and falls back to the key. Rows go through FixtureTables,
 * whose parser or source is handed to the reader under test.
 */
#include "app/tables/translation_table.h"

#include <gtest/gtest.h>

#include "app/core/script_error.h"
#include "app/tables/early_translation.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;

TranslationTable makeTranslations(const std::vector<std::vector<std::string>>& rows) {
    FixtureTables tables;
    tables.add("translation_zh_tw", {"name", "translation"}, rows);
    return TranslationTable(tables.parser());
}

TEST(TranslationTable, TurnsBarsAndDoubleColonsIntoLineBreaks) {
    TranslationTable t = makeTranslations({{"COLON", "："},
                                           {"TWO_LINES", "第一行|第二行"},
                                           {"BARS", "a||b"},
                                           {"COLONS", "上::下"},
                                           {"FORMAT", "需要等級%d"},
                                           {"EMPTY", ""}});
    EXPECT_EQ(t.translation("TWO_LINES"), "第一行\n第二行");
    // Each bar gives its own newline, so two bars leave a blank line, while a pair of colons gives
    // just one.
    EXPECT_EQ(t.translation("BARS"), "a\n\nb");
    EXPECT_EQ(t.translation("COLONS"), "上\n下");
    EXPECT_EQ(t.translation("FORMAT"), "需要等級%d");
    EXPECT_EQ(t.transWithColon("FORMAT"), "需要等級%d：");
    EXPECT_EQ(t.translation("EMPTY"), "");
}

TEST(TranslationTable, MissingKeyIsEmptyAndColonStandsAlone) {
    TranslationTable t = makeTranslations({{"COLON", "："}, {"105b20001", "伺服器忙碌"}});
    EXPECT_EQ(t.translation("NOT_THERE"), "");
    EXPECT_EQ(t.translation("105b99999"), "");
    EXPECT_EQ(t.translation(""), "");
    // Keys match exactly: the trailing space makes this a different key from the stored 105b20001.
    EXPECT_EQ(t.translation("105b20001 "), "");
    EXPECT_EQ(t.transWithColon("NOT_THERE"), "：");
}

TEST(TranslationTable, RepeatedKeyStopsNamingIt) {
    try {
        // The constructor itself throws on the repeated key, so building the table is enough and
        // no lookup is needed.
        makeTranslations({{"OK", "確定"}, {"CANCEL", "取消"}, {"OK", "好"}});
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Duplicate translation for key: OK");
    }
}

// Before the registry exists the update scene reads the table as stored.
TEST(EarlyTranslation, KeepsTextsAsStoredAndAnswersAMissingKeyWithItself) {
    FixtureTables tables;
    // The SHORT row has no translation cell at all, and it must read like a missing key.
    tables.add("translation_zh_tw", {"name", "translation"},
               {{"CHECKING_UPDATE", "正在檢查更新|請稍候"}, {"LINES", "上::下"}, {"SHORT"}});
    EarlyTranslation early(tables.parser().source());
    EXPECT_EQ(early.text("CHECKING_UPDATE"), "正在檢查更新|請稍候");
    EXPECT_EQ(early.text("LINES"), "上::下");
    EXPECT_EQ(early.text("RETRY"), "RETRY");
    EXPECT_EQ(early.text("SHORT"), "SHORT");
}

}  // namespace
}  // namespace ozu
