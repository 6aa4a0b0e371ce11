// How the level-up window chooses experience items for a target level, and the rhythm of a held
// control.
#include <gtest/gtest.h>

#include "app/heroes/models/exp_plan.h"

namespace ozu {
namespace {

// Level n is complete at 100 * n experience.
long long hundreds(long long n) {
    return n <= 0 ? 0 : 100 * n;
}

std::vector<ExpItem> kinds(long long small, long long big) {
    return {{1, 100, small, 9999}, {2, 500, big, 9999}};
}

TEST(ExpPlanTest, GreedyInListOrderSkippingItemsWorthNothing) {
    struct Case {
        const char* what;
        long long need;
        std::vector<ExpItem> items;
        std::vector<ExpPlanEntry> plan;
        long long left;
    };
    const Case cases[] = {
        {"the first item covers it alone", 250, kinds(10, 10), {{1, 3}}, -50},
        {"the first runs out, the second finishes", 750, kinds(2, 10), {{1, 2}, {2, 2}}, -450},
        {"too few of both", 1000, kinds(1, 1), {{1, 1}, {2, 1}}, 400},
        {"none held", 100, kinds(0, 0), {}, 100},
        {"a worthless item is passed over",
         300,
         {{7, 0, 50, 1}, {8, -5, 50, 1}, {1, 100, 5, 1}},
         {{1, 3}},
         0},
        {"nothing needed", 0, kinds(5, 5), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExpPlan plan = planExp(c.need, c.items);
        EXPECT_EQ(plan.items, c.plan);
        EXPECT_EQ(plan.left, c.left);
    }
}

TEST(ExpPlanTest, HoldRepeatStepsAtTheStatedTicks) {
    std::vector<int> steps;
    for (int t = 1; t <= 52; ++t)
        if (expRepeatStep(t)) steps.push_back(t);
    const std::vector<int> expected{8,  12, 16, 20, 24, 26, 28, 30, 32, 34, 36,
                                    38, 40, 42, 44, 46, 48, 49, 50, 51, 52};
    EXPECT_EQ(steps, expected);
}

TEST(ExpPlanTest, OpensAtTheCapWhenTheItemsReachIt) {
    // Level 3 with 250: the cap 6 starts at 500, so 250 more: three of the 100s.
    LevUpPlanner p(3, 250, 6, hundreds, kinds(10, 10));
    EXPECT_EQ(p.target(), 6);
    EXPECT_EQ(p.plan().items, (std::vector<ExpPlanEntry>{{1, 3}}));
    EXPECT_EQ(p.gained(), 300);
    EXPECT_FALSE(p.canPlus());
    EXPECT_TRUE(p.canMinus());
    // Steps down stop one above the hero's level.
    EXPECT_TRUE(p.minus());
    EXPECT_EQ(p.target(), 5);
    EXPECT_EQ(p.plan().items, (std::vector<ExpPlanEntry>{{1, 2}}));
    EXPECT_TRUE(p.minus());
    EXPECT_EQ(p.target(), 4);
    EXPECT_FALSE(p.canMinus());
    EXPECT_FALSE(p.minus());
    EXPECT_EQ(p.target(), 4);
    // Back up to the cap, where the plus control closes.
    EXPECT_TRUE(p.plus());
    EXPECT_TRUE(p.plus());
    EXPECT_EQ(p.target(), 6);
    EXPECT_FALSE(p.canPlus());
}

TEST(ExpPlanTest, ItemsShortOfTheCapOpenAtTheHighestLevelTheyReachAndSpendAll) {
    // Level 1 with 0: two 100s reach 200, the start of level 3; the cap 9 is out of reach.
    LevUpPlanner p(1, 0, 9, hundreds, kinds(2, 0));
    EXPECT_EQ(p.target(), 3);
    EXPECT_EQ(p.plan().items, (std::vector<ExpPlanEntry>{{1, 2}}));
    EXPECT_FALSE(p.canPlus()) << "closed until a step down";
    EXPECT_TRUE(p.minus());
    EXPECT_EQ(p.target(), 2);
    EXPECT_TRUE(p.canPlus());
    EXPECT_TRUE(p.plus());
    EXPECT_EQ(p.target(), 3);
    // One more level would take a third piece: refused, the plan stays.
    EXPECT_FALSE(p.plus());
    EXPECT_EQ(p.target(), 3);
    EXPECT_EQ(p.plan().items, (std::vector<ExpPlanEntry>{{1, 2}}));
}

TEST(ExpPlanTest, AHeroAtTheCapGetsAnEmptyPlanOrOnePieceToFillTheLastLevel) {
    // Above the cap level's start: nothing to plan, OK says the hero is at the top.
    LevUpPlanner above(6, 550, 6, hundreds, kinds(10, 10));
    EXPECT_TRUE(above.plan().items.empty());
    EXPECT_EQ(above.emptyTip(), "MAX_LEV_TIP");
    // Exactly at its start: a need of 0 counts as 1.
    LevUpPlanner exact(6, 500, 6, hundreds, kinds(10, 10));
    EXPECT_EQ(exact.plan().items, (std::vector<ExpPlanEntry>{{1, 1}}));
    // Nothing held at all.
    LevUpPlanner none(2, 100, 6, hundreds, kinds(0, 0));
    EXPECT_TRUE(none.plan().items.empty());
    EXPECT_EQ(none.emptyTip(), "NO_SOURCE_TOAST");
}

}  // namespace
}  // namespace ozu
