/*
 * Pins down how raw cell text becomes numbers and lists. parseNumber takes a whole cell as one
 * plain decimal or gives nothing, and split cuts on a literal delimiter. splitToNumber goes
 * further and keeps the numeric parts, while parseNumberArray picks digit runs out of free text.
 */
#include "app/core/cell_functions.h"

#include <gtest/gtest.h>

namespace ozu {
namespace {

TEST(ParseNumber, AcceptsDecimalsWithSignAndBlanks) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c :
         {Case{"17777", 17777}, Case{" 12 ", 12}, Case{"\t-20\n", -20}, Case{"+3", 3}, Case{"0.05", 0.05},
          Case{".5", 0.5}, Case{"5.", 5}, Case{"-0.25", -0.25}, Case{"10001018", 10001018}}) {
        auto n = parseNumber(c.text);
        ASSERT_TRUE(n.has_value()) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(*n, c.value) << '"' << c.text << '"';
    }
}

TEST(ParseNumber, RejectsEverythingElse) {
    // The whole text has to be a number: "12a" gives nothing rather than 12. Blanks may surround
    // the digits but not divide them, so "1 2" fails where " 12 " passes. Exponents, hex and inf
    // are refused although strtod would accept them.
    for (const char* text : {"", "   ", "abc", "1e5", "0x10", "inf", "nan", "-", "+", ".", "1.2.3", "1 2",
                             "--1", "+-1", "12a", "10001018:1:1", "1,5"}) {
        EXPECT_FALSE(parseNumber(text).has_value()) << '"' << text << '"';
    }
}

TEST(Split, KeepsEmptyParts) {
    using V = std::vector<std::string>;
    EXPECT_EQ(split("a|b|c", "|"), (V{"a", "b", "c"}));
    EXPECT_EQ(split("a||b", "|"), (V{"a", "", "b"}));
    EXPECT_EQ(split("a|", "|"), (V{"a", ""}));
    EXPECT_EQ(split("|", "|"), (V{"", ""}));
    EXPECT_EQ(split("main_bottom_main", "|"), (V{"main_bottom_main"}));
    // Empty text gives no parts at all, while a lone "|" gives two empty ones.
    EXPECT_EQ(split("", "|"), V{});
    EXPECT_EQ(split("a|b", ""), V{});
    // The delimiter is plain text, never a pattern.
    EXPECT_EQ(split("1.2.3", "."), (V{"1", "2", "3"}));
    EXPECT_EQ(split("a::b::c", "::"), (V{"a", "b", "c"}));
}

TEST(SplitToNumber, DropsPartsThatAreNoNumber) {
    using V = std::vector<double>;
    EXPECT_EQ(splitToNumber("1|2|3|5|10", "|"), (V{1, 2, 3, 5, 10}));
    EXPECT_EQ(splitToNumber("1|x|3", "|"), (V{1, 3}));
    // A dropped part shifts those after it: 3 moves from index 2 to index 1, so the result can't
    // be paired by index with a parallel list.
    EXPECT_EQ(splitToNumber("1||3|", "|"), (V{1, 3}));
    EXPECT_EQ(splitToNumber(" 8000 | 1000 |-5", "|"), (V{8000, 1000, -5}));
    EXPECT_EQ(splitToNumber("10001018:1:1   ", "|"), V{});
    EXPECT_EQ(splitToNumber("", "|"), V{});
}

TEST(ParseNumberArray, TakesDigitRunsWithTheirMinusSign) {
    using V = std::vector<int64_t>;
    EXPECT_EQ(parseNumberArray("25|25|25|0"), (V{25, 25, 25, 0}));
    // A dot merely ends a run here, so a fraction falls apart into 0 and 5.
    EXPECT_EQ(parseNumberArray("0.05"), (V{0, 5}));
    EXPECT_EQ(parseNumberArray("-3|4"), (V{-3, 4}));
    EXPECT_EQ(parseNumberArray("5-3"), (V{5, -3}));
    EXPECT_EQ(parseNumberArray("x1y22z"), (V{1, 22}));
    EXPECT_EQ(parseNumberArray("- 7"), (V{7}));
    EXPECT_EQ(parseNumberArray("--7|8"), (V{8}));
    // The first run exceeds int64_t and is dropped, not clamped; reading goes on with the 1.
    EXPECT_EQ(parseNumberArray("99999999999999999999|1"), (V{1}));
    EXPECT_EQ(parseNumberArray(""), V{});
}

}  // namespace
}  // namespace ozu
