// The new-year screens' arithmetic: the progress in whole percents, the stage each screen shows,
// the challenge price past the list's end, the rank award of a place, the buff rows' bounds and
// cost, and the press-and-hold repeat as the frames drive it.
#include <gtest/gtest.h>

#include "app/activities/models/new_year_rules.h"
#include "app/tables/misc_table.h"
#include "app/tables/new_year_monster_tables.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

using namespace new_year;

// Progress is the share of HP lost, in whole percents. HP below 0 counts as 0 and HP above the
// total as the full total, so the result stays within 0 to 100.
TEST(NewYearRules, ProgressIsAWholePercentRoundedUp) {
    struct Case {
        long long hp, total;
        int percent;
    };
    // Any part of a percent counts as a whole one: 80000001 of 100000000 left is 19.999999 % lost
    // and gives 20, and a single HP left already gives 100. A total of 0 gives 0 and must not be
    // divided by.
    const Case cases[] = {
        {70, 100, 30},  // 30.000000000000004 in doubles
        {100, 100, 0},
        {0, 100, 100},
        {-20, 100, 100},
        {130, 100, 0},
        {0, 0, 0},
        {80000000, 100000000, 20},
        {80000001, 100000000, 20},
        {81000000, 100000000, 19},
        {1, 100000000, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressPercent(c.hp, c.total), c.percent) << c.hp << "/" << c.total;
    // Box 1 opens at exactly 20, and 19 is still short of it.
    EXPECT_TRUE(boxReached(20, 1));
    EXPECT_FALSE(boxReached(19, 1));
    for (int box = 1; box <= BOXES; ++box) EXPECT_TRUE(boxReached(100, box));
    EXPECT_FALSE(boxReached(0, 1));
}

TEST(NewYearRules, TheHubWeighsTheBossesHpTheDetailsOnlyTheDay) {
    struct Case {
        long long day, hp;
        int hub, details;
    };
    // From day 5 both screens show stage 2 whatever the HP. Before that the hub also turns to 2
    // once the HP is 0 or less, so day 1 with -5 gives 2 on the hub and 1 on the details, while
    // day 4 with 1 HP left gives 1 on both.
    const Case cases[] = {{3, 0, 2, 1}, {4, 1, 1, 1}, {1, -5, 2, 1}, {5, 100, 2, 2}, {7, 0, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(hubStage(c.day, c.hp), c.hub) << c.day << " " << c.hp;
        EXPECT_EQ(detailsStage(c.day), c.details) << c.day;
    }
}

TEST(NewYearRules, ALoneNumberSettingIsAOneEntryList) {
    FixtureTables tables;
    tables.add("misc", {"key", "value", "desc", "parse"},
               {{"skill_one", "80990011", "", "1"}, {"prices", "20|40|60", "", "3"}});
    TableParser parser = tables.parser();
    MiscTable misc(parser);
    EXPECT_EQ(miscNumbers(misc, "skill_one"), (std::vector<long long>{80990011}));
    EXPECT_EQ(miscNumbers(misc, "prices"), (std::vector<long long>{20, 40, 60}));
    // A missing key gives an empty list, which challengePrice answers with no price at all.
    EXPECT_TRUE(miscNumbers(misc, "absent").empty());
}

TEST(NewYearRules, PastTheListsEndAPurchaseTakesTheLastPrice) {
    const std::vector<long long> prices{20, 40};
    // The second argument is a zero-based position in the list, so 0 takes the first price.
    EXPECT_EQ(challengePrice(prices, 0), 20);
    EXPECT_EQ(challengePrice(prices, 1), 40);
    EXPECT_EQ(challengePrice(prices, 2), 40);
    EXPECT_EQ(challengePrice(prices, 9), 40);
    EXPECT_EQ(challengePrice({}, 0), std::nullopt);
}

TEST(NewYearRules, APlaceEarnsTheFirstRowWhoseRangeReachesIt) {
    // The expected rows and counts come from the shipped table, so a change to its ranges or
    // awards has to be carried over here.
    TableParser parser = shippedTables();
    NewYearMonsterAwardTable table(parser);
    struct Case {
        long long place;
        std::optional<int64_t> row;
        double count;
    };
    // The places sit on the edges of the ranges: 7 and 10 both fall in row 7, and 11 starts row 8.
    // A row may give 0 of the item and still be found, as for 51 and 9999; only 10000 has no row.
    const Case cases[] = {{1, 1, 700},  {6, 6, 250}, {7, 7, 200},   {10, 7, 200},
                          {11, 8, 100}, {51, 10, 0}, {9999, 11, 0}, {10000, std::nullopt, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(rankAwardRow(table, c.place), c.row) << c.place;
        if (c.row) {
            EXPECT_EQ(table.getItemNum(*c.row), c.count) << c.place;
        }
    }
}

TEST(NewYearRules, ABuffRowStaysBetweenItsOwnedAndItsHighestLevel) {
    // Each row is the owned level, the highest level and the price of one level. Row 0 is already
    // at its highest, so it can step neither way.
    BuffCart cart({{20, 20, 10}, {0, 20, 10}, {4, 20, 10}});
    for (bool plus : {true, false}) EXPECT_FALSE(cart.canStep(0, plus));
    EXPECT_FALSE(cart.step(2, false)) << "an owned level was sold";
    EXPECT_TRUE(cart.empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cart.step(1, true));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(cart.step(2, true));
    // Only added levels are paid for: 3 on row 1 and 2 on row 2 at 10 each make 50. Row 2 shows 6,
    // its 4 owned levels plus those 2.
    EXPECT_EQ(cart.cost(), 50);
    EXPECT_EQ(cart.rows()[2].shown(), 6);
    EXPECT_TRUE(cart.step(2, false));
    EXPECT_EQ(cart.cost(), 40);
    EXPECT_FALSE(cart.empty());
}

// Holds plus on a row from nothing owned, one frame at a time; the time each level was reached.
std::vector<double> holdPlus(long long limit, double frame, double seconds) {
    BuffCart cart({{0, limit, 10}});
    std::vector<double> reached;
    HoldRepeat repeat;
    double now = 0;
    auto step = [&] {
        const bool moved = cart.step(0, true);
        // Growing the list stamps only the new entries with the current time. Entry n is when
        // level n + 1 was reached, and levels gained in one tick share a time.
        if (moved) reached.resize(static_cast<std::size_t>(cart.rows()[0].shown()), now);
        return moved;
    };
    repeat.press(step);
    while (now < seconds) {
        // The time moves on before the update, so a step made in this frame is stamped with the
        // frame's end.
        now += frame;
        repeat.update(frame);
    }
    return reached;
}

TEST(NewYearRules, HoldingPlusRepeatsAfterASecondAndStopsAtTheBound) {
    // The same times must come out at each frame length, give or take one frame, as a tick can
    // only run in the frame that passes it.
    for (double frame : {1.0 / 60, 1.0 / 30, 0.05}) {
        SCOPED_TRACE(frame);
        const std::vector<double> reached = holdPlus(20, frame, 6);
        ASSERT_EQ(reached.size(), 20u) << "passed the highest level";
        EXPECT_EQ(reached[0], 0);
        EXPECT_NEAR(reached[1], 1.05, frame + 1e-9);
        // The press itself gives level 1 at 0 s, and the first repeat gives level 2 at 1.05 s.
        // Eighteen more ticks of 0.05 s bring level 20 at 1.95 s.
        EXPECT_NEAR(reached[19], 1.95, frame + 1e-9);
    }
    // 41 levels by the 40th tick at 3 s; after that five a tick.
    const std::vector<double> fast = holdPlus(100, 1.0 / 60, 3.2);
    ASSERT_GE(fast.size(), 51u);
    EXPECT_NEAR(fast[40], 3.0, 1.0 / 60 + 1e-9);
    // The tick at 3.05 s goes from level 41 to 46, which fills entries 41 to 45 with one time.
    EXPECT_NEAR(fast[45], 3.05, 1.0 / 60 + 1e-9);
    EXPECT_EQ(fast[41], fast[45]) << "a fast tick steps five at once";
    EXPECT_LT(fast[40], fast[41]);
    // Five steps from 97 of 100 stop at 100.
    EXPECT_EQ(holdPlus(100, 1.0 / 60, 20).size(), 100u);
}

TEST(NewYearRules, AReleaseStopsTheRepeat) {
    int steps = 0;
    HoldRepeat repeat;
    repeat.press([&] { return ++steps, true; });
    // One long update runs every tick that fell due within it, not just one.
    repeat.update(1.2);
    const int held = steps;
    EXPECT_GT(held, 1);
    repeat.stop();
    repeat.update(5);
    EXPECT_EQ(steps, held);
    EXPECT_FALSE(repeat.running());
    // A press at the bound does not start a repeat.
    repeat.press([] { return false; });
    EXPECT_FALSE(repeat.running());
}

TEST(NewYearRules, TheFightsAurasAreTheOwnedLevelsInRowOrder) {
    TableParser parser = shippedTables();
    NewYearMonsterBuffTable buffs(parser);
    // The levels pair with the buff rows by position, and a level of 0 keeps its entry.
    const nlohmann::json record = {{"self_info", {{"buffs", {4, 0, 20}}}}};
    EXPECT_EQ(aurasOf(record, buffs), nlohmann::json::parse(R"([{"id":90001001,"level":4},
        {"id":90002001,"level":0},{"id":90003001,"level":20}])"));
    // A record without buffs fights with all three at 0.
    for (const nlohmann::json& aura : aurasOf(nlohmann::json::object(), buffs)) EXPECT_EQ(aura["level"], 0);
    // The loop above would also pass on an empty list, so the size is checked on its own.
    EXPECT_EQ(aurasOf(nlohmann::json::object(), buffs).size(), 3u);
}

}  // namespace
}  // namespace ozu::test
