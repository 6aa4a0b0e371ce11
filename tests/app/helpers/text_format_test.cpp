#include "app/core/text_format.h"

#include <gtest/gtest.h>

namespace ozu {
namespace {

TEST(TextFormat, FillsThePlaceholdersOfTranslatedTexts) {
    EXPECT_EQ(formatText("%d天後", 3), "3天後");
    EXPECT_EQ(formatText("VIP%d", 12), "VIP12");
    EXPECT_EQ(formatText("通關%s後開放", "1-5"), "通關1-5後開放");
    EXPECT_EQ(formatText("%02d:%02d", 5, 7), "05:07");
    EXPECT_EQ(formatText("%.1f%%", 12.345), "12.3%");
    EXPECT_EQ(formatText("%s / %s", 3, 2.5), "3 / 2.5");
    EXPECT_EQ(formatText("%d", 2.9), "2");
    // Numbers that came as text, as server fields do.
    EXPECT_EQ(formatText("x%d", std::string("42")), "x42");
    EXPECT_EQ(formatText("no placeholders"), "no placeholders");
}

TEST(TextFormat, AGroupedAmountKeepsItsGroupsInADecimalPlaceholder) {
    // The screens write amounts with their groups before they meet a translated "%d".
    EXPECT_EQ(formatText("已收益%d", std::string("3,000")), "已收益3,000");
    EXPECT_EQ(formatText("%d / %d", std::string("-1,234,567"), std::string("999")), "-1,234,567 / 999");
    EXPECT_EQ(formatText("[%7d]", std::string("1,000")), "[  1,000]");
    // Commas that are no groups are still a word.
    for (const char* bad : {"1,2345", "1,23", "1,", ",000", "1234,567", "1,000,00", "1,0a0"})
        EXPECT_EQ(formatText("%d", std::string(bad)), "%d") << bad;
}

TEST(TextFormat, AMismatchGivesTheTextItself) {
    // An updated table may hold a text whose placeholders no longer match the code's values.
    struct Case {
        std::string pattern;
        std::vector<FormatArg> args;
    };
    for (const Case& c :
         {Case{"%d天後", {}}, Case{"%d and %d", {FormatArg{1LL}}}, Case{"VIP", {FormatArg{3LL}}},
          Case{"%d天", {FormatArg{std::string("many")}}}, Case{"%n", {FormatArg{1LL}}},
          Case{"%s%", {FormatArg{std::string("a")}}}, Case{"%999999d", {FormatArg{1LL}}},
          Case{"%c", {FormatArg{9999LL}}}, Case{"%d", {FormatArg{1e300}}}}) {
        EXPECT_EQ(formatText(c.pattern, c.args), c.pattern) << c.pattern;
    }
}

}  // namespace
}  // namespace ozu
