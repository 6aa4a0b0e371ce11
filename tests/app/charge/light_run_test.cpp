// The lucky ring's light: its steps, its timings and where the awards stop it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/charge/models/light_run.h"

namespace ozu::test {
namespace {

using light_run::FIVE_DRAWS;
using light_run::ONE_DRAW;
using light_run::plan;
using light_run::stopsOf;
using RingRun = light_run::Run;
using light_run::Step;
using light_run::Stop;

// A negative award marks a running step. The count ends at the first stop, so for several draws it
// covers only the run up to the first award.
int runningSteps(const RingRun& r) {
    int n = 0;
    for (const Step& s : r.steps) {
        if (s.award >= 0) break;
        ++n;
    }
    return n;
}

// Returns the first step carrying the award, or null if there is none. The pointer points into
// r.steps, so the run must outlive it.
const Step* stopStep(const RingRun& r, int award) {
    for (const Step& s : r.steps)
        if (s.award == award) return &s;
    return nullptr;
}

// The light runs two whole laps and then on to the cell, at 0.05 s a step. For cell 5 that is 28
// steps plus cells 2, 3 and 4, so 31 running steps and a stop at 31 * 0.05 = 1.55 s. Four lights
// of 0.4 s on the stop bring the end to 3.15 s.
TEST(LightRunTest, OneDrawTimings) {
    struct Case {
        int cell;
        int running;
        double stop, end;
    } cases[] = {{5, 31, 1.55, 3.15}, {1, 41, 2.05, 3.65}, {14, 40, 2.00, 3.60}, {2, 28, 1.40, 3.00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const RingRun r = plan({{c.cell, 0}}, ONE_DRAW);
        EXPECT_EQ(runningSteps(r), c.running);
        ASSERT_TRUE(stopStep(r, 0));
        EXPECT_NEAR(stopStep(r, 0)->at, c.stop, 1e-9);
        EXPECT_NEAR(r.end, c.end, 1e-9);
        // The light leaves cell 1 for cell 2 and ends blinking four times on the stop.
        EXPECT_EQ(r.steps.front().cell, 2);
        EXPECT_EQ(r.steps.size(), static_cast<std::size_t>(c.running + 4));
        EXPECT_EQ(r.steps.back().cell, c.cell);
    }
}

TEST(LightRunTest, TheRunningStepsCircleTheRingInOrder) {
    const RingRun r = plan({{5, 0}}, ONE_DRAW);
    // The ring has 14 cells numbered from 1. Step 0 is on cell 2, step 13 wraps round to cell 1,
    // and step 30 is on cell 4, just before the stop on 5.
    for (int i = 0; i < 31; ++i) EXPECT_EQ(r.steps[static_cast<std::size_t>(i)].cell, (1 + i) % 14 + 1) << i;
    EXPECT_NEAR(r.steps[30].at, 1.50, 1e-9);
    EXPECT_NEAR(r.steps[32].at, 1.95, 1e-9);
}

// After a stop the light goes at least one full lap further. From 5 to 5 is 28 steps, 27 of them
// running; from 5 to 9 is 4 + 14 = 18 steps, 17 of them running. Each stop holds for two lights of
// 0.2 s, which also make up the time from the last stop to the end.
TEST(LightRunTest, AFiveDrawReachesARepeatedCellInTwoLaps) {
    const RingRun r = plan({{5, 0}, {5, 1}, {9, 2}}, FIVE_DRAWS);
    const Step* first = stopStep(r, 0);
    const Step* second = stopStep(r, 1);
    const Step* third = stopStep(r, 2);
    ASSERT_TRUE(first && second && third);
    // From the stop: one more light on it (0.2 s each), then 27 running steps and the stop.
    const double secondAt = first->at + 2 * 0.2 + 27 * 0.05;
    EXPECT_NEAR(second->at, secondAt, 1e-9);
    EXPECT_NEAR(third->at, second->at + 2 * 0.2 + (4 + 14 - 1) * 0.05, 1e-9);
    EXPECT_NEAR(r.end, third->at + 2 * 0.2, 1e-9);
}

// Cells count from 1 in the order of the list. Fragment 60001014 has no cell of its own and stops
// on its hero 10001014 in cell 2.
TEST(LightRunTest, AwardsStopOnTheirCellsAndFragmentsOnTheirHeroesCell) {
    const std::vector<std::int64_t> cells = {10001042, 10001014, 20001100, 30, 40, 30};
    auto heroOf = [](std::int64_t item) { return item == 60001014 ? 10001014 : 0; };
    const nlohmann::json awards = {
        {{"table_id", 30}, {"item_num", 2}},
        {{"table_id", 60001014}, {"item_num", 10}, {"to_stone", true}},
        {{"table_id", 999}, {"item_num", 1}},
        {{"table_id", 10001042}, {"is_partner", true}},
    };
    const std::vector<Stop> stops = stopsOf(awards, cells, heroOf);
    // Item 999 is on no cell and gets no stop. The other stops keep their index in the awards
    // list, which is why the last one carries award 3 and not 2.
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].cell, 4);  // the first cell with item 30
    EXPECT_EQ(stops[1].cell, 2);
    EXPECT_EQ(stops[1].award, 1);
    EXPECT_EQ(stops[2].cell, 1);
    EXPECT_EQ(stops[2].award, 3);
}

}  // namespace
}  // namespace ozu::test
