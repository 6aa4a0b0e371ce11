#include "lib/battle/component/target_selector.h"

#include <gtest/gtest.h>

#include "scripted_draws.h"

namespace {

using battle::target_candidate;

TEST(TargetSelector, ParsesLetterAndNumber) {
    EXPECT_EQ(battle::parseTargetingCode("B1").letter, 'B');
    EXPECT_EQ(battle::parseTargetingCode("B13").number, 13);
    EXPECT_EQ(battle::parseTargetingCode("A-1").number, -1);
    EXPECT_FALSE(battle::parseTargetingCode("H").number.has_value());
    EXPECT_FALSE(battle::parseTargetingCode("Bx").number.has_value());
    EXPECT_EQ(battle::parseTargetingCode("").letter, 0);
}

// Four candidates built so that every selector has a tie to break.
std::vector<target_candidate> field() {
    //        id  x    y   hp   lim   mp    int  mAD  mAP
    return {
        {7, 100, 0, 500, 1000, 300, 10, 50, 5},
        {3, 0, 100, 500, 2000, 300, 10, 50, 5},  // same distance as 7 from (0,0)
        {9, 300, 0, 900, 900, 1000, 10, 40, 9},  // full mana, full HP
        {5, 0, 300, 200, 400, 100, 2, 50, 9},    // same distance as 9, same ratio as 7
    };
}

TEST(TargetSelector, PicksAndTieRules) {
    struct Case {
        int selector;
        int expected;
    };
    const Case cases[] = {
        {1, 7},  {0, 7},  {-4, 7},  // nearest, first among equals
        {2, 7},                     // nearest; removing the caster is the caller's step
        {4, 5},                     // lowest HP
        {5, 9},                     // highest HP
        {6, 3},                     // lowest ratio 0.25
        {7, 9},                     // highest ratio
        {8, 9},                     // highest mana
        {9, 3},  {10, 3},           // lowest id
        {11, 3},                    // highest below full: 7 and 3 tie, the last stays
        {12, 9},                    // intellect tie among 7, 3 and 9: the last stays
        {13, 5},                    // farthest, the last among equals
        {14, 5},                    // model AD tie: the last
        {15, 5}, {16, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(battle::pickBySelector(c.selector, field(), 0, 0, nullptr), c.expected) << c.selector;
    }
}

TEST(TargetSelector, SelectorTwelveKeepsLastOfEqualIntellect) {
    auto cs = field();
    cs[2].intellect = 4;
    EXPECT_EQ(battle::pickBySelector(12, cs, 0, 0, nullptr), 3);
}

TEST(TargetSelector, FullManaEverywhereGivesNobody) {
    auto cs = field();
    for (auto& c : cs) c.mp = 1000;
    EXPECT_EQ(battle::pickBySelector(11, cs, 0, 0, nullptr), 0);
    EXPECT_EQ(battle::pickBySelector(8, cs, 0, 0, nullptr), 5);
}

TEST(TargetSelector, RandomPickDrawsOncePerCandidateLowestWins) {
    battle_test::scripted_draws d({0.5, 0.2, 0.9, 0.2});
    EXPECT_EQ(battle::pickBySelector(3, field(), 0, 0, [&] { return d.uniform(); }), 3);
    EXPECT_EQ(d.count(), 4);
}

TEST(TargetSelector, DistanceFromAnotherOrigin) {
    EXPECT_EQ(battle::pickBySelector(1, field(), 300, 10, nullptr), 9);
    EXPECT_EQ(battle::pickBySelector(1, {}, 0, 0, nullptr), 0);
}

}  // namespace
