/*
 * Checks how the text of a table cell becomes numbers and lists. The cases start with one cell
 * read as a number, where the result is either a value or nothing. Fixed and generated texts are
 * then compared with the C library's strtod bit by bit. Last come the splitters, which differ in
 * what they do with empty pieces and with words. The tests share no state, so they can run in any
 * order.
 */
#include "lib/battle/tables/cells.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

using namespace battle;

// A number has to fill the cell apart from outer spaces, so "1|2" gives no value rather than its
// leading 1. Hex, "inf" and "nan" are refused here although strtod accepts them.
TEST(Cells, NumbersAreWholeDecimalCells) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {{"12", 12},
                                                                              {" -3.5 ", -3.5},
                                                                              {"1e3", 1000},
                                                                              {".5", 0.5},
                                                                              {"5.", 5},
                                                                              {"", std::nullopt},
                                                                              {"1|2", std::nullopt},
                                                                              {"abc", std::nullopt},
                                                                              {"0x10", std::nullopt},
                                                                              {"inf", std::nullopt},
                                                                              {"nan", std::nullopt},
                                                                              {"-", std::nullopt},
                                                                              {"1e", std::nullopt}};
    for (const auto& [text, want] : cases)
        EXPECT_EQ(to_number(std::string_view(text)), want) << "'" << text << "'";
}

// A number reads as the C library reads it, to the last bit and sign of zero: tables hold
// fractions like "14.25" that battles compute with.
TEST(Cells, NumbersReadExactlyAsTheLibraryReadsThem) {
    // These sit on the edges of double: 9007199254740993 is 2^53 + 1 and has to round, 1e22 is the
    // last power of ten held exactly, and 5e-324 is the smallest subnormal. 1e400 must still give
    // a value, infinity, although the word "inf" is refused.
    std::vector<std::string> texts = {"0.1",
                                      "-0",
                                      "-0.0",
                                      "0.0e5",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "9007199254740993.0",
                                      "900719925474099.3",
                                      "1e22",
                                      "1e23",
                                      "1e-22",
                                      "1e-23",
                                      "123456789012345678.9",
                                      "12345678901234567890",
                                      "0.00000000000000000000000000001",
                                      "4.35",
                                      "-12.74",
                                      "1.7976931348623157e308",
                                      "1e400",
                                      "5e-324",
                                      "1E+2",
                                      "+7.5",
                                      " 3.25\t",
                                      "0.4e-21",
                                      "99.99e20"};
    // The fixed seed makes every run test the same texts, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int n = 0; n < 4000; ++n) {
        // Whole and fraction digits of every length around the exact range, some with an exponent.
        std::string t = random() % 5 == 0 ? "-" : "";
        const int whole = int(random() % 12), fraction = int(random() % 12);
        for (int k = 0; k < whole; ++k) t += char('0' + random() % 10);
        // Without this, a text with no whole digits could come out empty or as a lone dot, which
        // is not a number.
        if (whole == 0) t += '0';
        if (fraction > 0 || random() % 2) t += '.';
        for (int k = 0; k < fraction; ++k) t += char('0' + random() % 10);
        // Exponents run from -30 to 29.
        if (random() % 4 == 0) t += "e" + std::to_string(int(random() % 60) - 30);
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const auto got = to_number(std::string_view(t));
        ASSERT_TRUE(got.has_value()) << t;
        const double want = std::strtod(t.c_str(), nullptr);
        // Comparing bytes catches a lost sign of zero, which == would miss because -0.0 equals
        // 0.0.
        EXPECT_EQ(std::memcmp(&*got, &want, sizeof want), 0) << t << ": " << *got << " against " << want;
    }
}

TEST(Cells, SplittingKeepsEmptyPiecesAndDropsNonNumbers) {
    EXPECT_TRUE(split2num("", "|").empty());
    EXPECT_EQ(split2num("0|", "|"), (std::vector<double>{0}));
    EXPECT_EQ(split2num("1||3", "|"), (std::vector<double>{1, 3}));
    // Fractions are cut towards zero: -3.9 gives -3, where rounding down would give -4.
    EXPECT_EQ(int_list(cell_ref(std::string_view("1|2.7||-3.9|x"))), (std::vector<int>{1, 2, -3}));
    EXPECT_TRUE(int_list(cell_ref()).empty());
    EXPECT_TRUE(split2num("word", "|").empty());
    // Unlike the number splitters, this one keeps empty pieces, so later pieces hold their
    // positions.
    EXPECT_EQ(split2str("a||b", "|"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(split2str("a|", "|"), (std::vector<std::string>{"a", ""}));
    // An empty delimiter yields no pieces at all, not the whole text as one.
    EXPECT_TRUE(split2str("a", "").empty());
    // The delimiter is plain text, not a pattern.
    EXPECT_EQ(split2str("1.2.3", "."), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(split2str("a::b", "::"), (std::vector<std::string>{"a", "b"}));
    // Each piece is a double if it reads as a number and a string otherwise.
    const auto mixed = split2num_str("7|skill", "|");
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(std::get<double>(mixed[0]), 7);
    EXPECT_EQ(std::get<std::string>(mixed[1]), "skill");
}

}  // namespace
