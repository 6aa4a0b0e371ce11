#include "lib/battle/tables/cells.h"

#include <gtest/gtest.h>

namespace {

using namespace battle;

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

TEST(Cells, SplittingKeepsEmptyPiecesAndDropsNonNumbers) {
    EXPECT_TRUE(split2num("", "|").empty());
    EXPECT_EQ(split2num("0|", "|"), (std::vector<double>{0}));
    EXPECT_EQ(split2num("1||3", "|"), (std::vector<double>{1, 3}));
    EXPECT_TRUE(split2num("word", "|").empty());
    EXPECT_EQ(split2str("a||b", "|"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(split2str("a|", "|"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(split2str("a", "").empty());
    // The delimiter is plain text, not a pattern.
    EXPECT_EQ(split2str("1.2.3", "."), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(split2str("a::b", "::"), (std::vector<std::string>{"a", "b"}));
    const auto mixed = split2num_str("7|skill", "|");
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(std::get<double>(mixed[0]), 7);
    EXPECT_EQ(std::get<std::string>(mixed[1]), "skill");
}

}  // namespace
