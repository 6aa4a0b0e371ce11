// The counting rules of the recycle and distribute windows.
#include <gtest/gtest.h>

#include "app/city/building_window_rules.h"

namespace ozu::test {
namespace {

// Rounding happens per item, before the multiplication: 7 energy less half is 3.5, rounded up to
// 4, so three items cost 12. Rounding the total of 10.5 instead would give 11 and fail the first
// case.
TEST(RecycleCost, EachItemCostsItsEnergyLessTheSavedShareRoundedUp) {
    struct Case {
        long long count;
        double energy, cut;
        long long cost;
    } cases[] = {{3, 7, 0.5, 12},   {1, 7, 0.5, 4}, {3, 7, 0, 21},
                 {2, 10, 0.25, 16}, {0, 7, 0.5, 0}, {5, 3, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(recycleCost(c.count, c.energy, c.cut), c.cost) << c.count << " " << c.cut;
}

TEST(FireEnergy, RegenerationCountsFromTheOpeningWhenNoneRunsAndStopsAtTheCap) {
    constexpr long long OPEN = 1000, INTERVAL = 60;
    // The three values are the energy held, its cap and the time regeneration counts from, where 0
    // means none is running. Energy grows by one per whole interval, so 119 seconds after the
    // opening still give 11.
    FireEnergy idle{10, 50, 0};
    idle.prepare(OPEN);
    EXPECT_EQ(idle.time, OPEN);
    EXPECT_EQ(idle.at(OPEN, INTERVAL), 10);
    EXPECT_EQ(idle.at(OPEN + 2 * INTERVAL - 1, INTERVAL), 11);
    EXPECT_EQ(idle.at(OPEN + 2 * INTERVAL, INTERVAL), 12);
    EXPECT_EQ(idle.at(OPEN + 100 * INTERVAL, INTERVAL), 50);

    FireEnergy ahead{10, 50, OPEN + 500};
    ahead.prepare(OPEN);
    EXPECT_EQ(ahead.time, OPEN) << "a time ahead of the clock counts from now";
    FireEnergy running{10, 50, OPEN - 3 * INTERVAL};
    running.prepare(OPEN);
    EXPECT_EQ(running.at(OPEN, INTERVAL), 13) << "a running regeneration keeps its start";
    // At the cap there is nothing to regenerate, so prepare leaves the time at 0 and the energy
    // stays 50.
    FireEnergy full{50, 50, 0};
    full.prepare(OPEN);
    EXPECT_EQ(full.time, 0);
    EXPECT_EQ(full.at(OPEN, INTERVAL), 50);
}

TEST(RecycleStepper, AHeldButtonSpeedsUpAndTheCountStaysBetweenZeroAnd666) {
    // Pairs of a held tick and the step it gives. Early ticks mostly give 0, so a short press adds
    // little; the samples on both sides of 100, 150 and 200 pin where the step grows to 2, 5 and
    // 10.
    const std::pair<int, long long> ticks[] = {
        {4, 0},  {6, 0},  {7, 0},  {8, 1},   {10, 0},  {20, 1},  {23, 0},  {24, 1},  {25, 0},  {46, 1},
        {47, 0}, {48, 1}, {49, 1}, {100, 1}, {101, 2}, {150, 2}, {151, 5}, {200, 5}, {201, 10}};
    for (const auto& [tick, step] : ticks) EXPECT_EQ(recycleStepAt(tick), step) << tick;

    long long count = 1;
    for (int k = 1; k < 400; ++k) count = stepRecycleCount(count, recycleStepAt(k));
    EXPECT_EQ(count, MOST_RECYCLED);
    EXPECT_EQ(stepRecycleCount(MOST_RECYCLED, 10), MOST_RECYCLED);
    // A step that overshoots is cut to the limit, not refused: 660 + 10 ends at 666, and 3 - 10
    // ends at 0.
    EXPECT_EQ(stepRecycleCount(660, 10), MOST_RECYCLED);
    EXPECT_EQ(stepRecycleCount(3, -10), 0);
    EXPECT_EQ(stepRecycleCount(0, -1), 0);
}

TEST(Bars, AShareIsRoundedDownAndAtMostFull) {
    // 7 of 666 is 1.05 percent and shows 1, while 1 of 666 shows 0. A maximum of 0 gives an empty
    // bar, so callers need no check of their own before the division.
    const std::tuple<long long, long long, int> cases[] = {
        {1, 666, 0}, {7, 666, 1}, {666, 666, 100}, {700, 666, 100}, {5, 10, 50}, {3, 0, 0}, {0, 10, 0}};
    for (const auto& [v, max, percent] : cases) EXPECT_EQ(barPercent(v, max), percent) << v << "/" << max;
}

TEST(DistributeStepper, StepsComeAtTheSetTicksOfAPress) {
    std::vector<int> steps;
    // The ticks come every fourth from 8 to 24, every second up to 48, then singly at 49 and 50.
    for (int k = 1; k <= 50; ++k)
        if (distributeStepsAt(k)) steps.push_back(k);
    EXPECT_EQ(steps,
              (std::vector<int>{8, 12, 16, 20, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 49, 50}));
}

// The result keeps one entry per cap, zeros included, so it can be matched to the rows by index.
// With caps 4, 3 and 10, ten survivors leave 3 for the last row.
TEST(QuickDistribute, RowsTakeTheirCapsInOrderUntilTheSurvivorsRunOut) {
    struct Case {
        std::vector<long long> caps;
        long long survivors;
        std::vector<long long> nums;
    } cases[] = {
        {{10, 10}, 10, {10, 0}},
        {{10, 10, 10}, 25, {10, 10, 5}},
        {{0, 10, 10}, 10, {0, 10, 0}},  // the farm's cap of 0 is passed over
        {{4, 3, 10}, 10, {4, 3, 3}},
        {{10, 10}, 0, {0, 0}},
        {{}, 10, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(quickDistribute(c.caps, c.survivors), c.nums) << c.survivors;
}

TEST(TypedRowCount, ANumberBeyondTheCapOrTheSurvivorsLeftBecomesTheMostAllowed) {
    // sentTotal includes the row's own count, so the room is the smaller of cap and 10 -
    // (sentTotal - own): for "8" that is 10 - (5 - 2) = 7. Negative numbers become 0, and text
    // without a number gives no result.
    struct Case {
        const char* text;
        long long sentTotal, own, cap;
        std::optional<long long> result;
    } cases[] = {
        {"25", 3, 0, 10, 7},   // three of ten survivors are elsewhere
        {"25", 0, 0, 10, 10},  // the cap holds first
        {"5", 3, 0, 10, 5},
        {"8", 5, 2, 10, 7},  // the row's own count is given back before the check
        {"-4", 3, 2, 10, 0},
        {"abc", 3, 2, 10, std::nullopt},
        {"", 3, 2, 10, std::nullopt},
        {"3", 0, 0, 0, 0},  // a row without room
    };
    for (const Case& c : cases)
        EXPECT_EQ(typedRowCount(c.text, 10, c.sentTotal, c.own, c.cap), c.result)
            << c.text << " " << c.sentTotal;
}

}  // namespace
}  // namespace ozu::test
