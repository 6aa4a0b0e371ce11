/*
 * Drives the client's estimate of server time with a hand-moved clock and a scheduler stepped in
 * quarter seconds. A sync sets the time and starts a one-second tick; each tick works out the
 * current time from elapsed real time, raises the day events whose second was passed since the
 * last one, sends click counts at whole minutes and dispatches the summon mark. Times of day are
 * counted at UTC+8. The fixture records the bus events and the fake models count the calls made on
 * them, so a test syncs, runs some time and compares the records.
 */
#include "app/core/server_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/core/event_names.h"
#include "engine/base/clock.h"
#include "engine/scene/scheduler.h"

namespace ozu {
namespace {

// Midnight UTC of some day; second s of that day at UTC+8 is MIDNIGHT_UTC - 8h + s.
constexpr double MIDNIGHT_UTC = 19675.0 * 86400;
// Example: 43201 stands for 12:00:01 at UTC+8, which is 04:00:01 UTC. Values are turned back into
// the same second by getSecondsOfDay.
double atSecondOfDay(double s) {
    return MIDNIGHT_UTC - 8 * 3600 + s;
}

// Stands in for the game models the clock asks during ticks and for notification delays. The waits
// start out empty, which means that the summon information is not loaded, as opposed to 0, which
// means a summon is due now.
struct FakeModels : ServerTimeModels {
    std::optional<double> manaWait, crystalWait;
    int freeMana = 0;
    double energyCool = 0, skillRecover = 0;
    std::vector<double> teamStarts;
    double workLimit = 3600;
    int clicksSent = 0;
    int rankCleans = 0;

    std::optional<double> getNextFreeManaSummonTime() const override { return manaWait; }
    std::optional<double> getNextFreeCrystalSummonTime() const override { return crystalWait; }
    int getFreeManaNum() const override { return freeMana; }
    double getTotalEnergyCoolTime() const override { return energyCool; }
    double getTotalSkillRecoverTime() const override { return skillRecover; }
    void sendFunctionClick() override { ++clicksSent; }
    std::vector<double> getTreasureTeamStartTimes() const override { return teamStarts; }
    double getTreasureWorkTimeLimit() const override { return workLimit; }
    void cleanRankInfo() override { ++rankCleans; }
};

class ServerTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto name : {event::UPDATE_MISSION_ONTIME, event::UPDATE_ACTIVITIES_ONTIME,
                          event::UPDATE_MARCH_ONTIME, event::UPDATE_SHOP_ONTIME}) {
            bus.addEventListener(name, [this](Event& e) { dayEvents.push_back(e.name); });
        }
        bus.addEventListener(event::MAIN_SCENE_BUILDING_NOTIFY,
                             [this](Event& e) { marks.push_back(e.params); });
    }

    // Frames of a quarter second; the clock and the scheduler move together.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame count, so 0.75 seconds gives 3 frames. The clock
        // moves before the scheduler so that a tick fired in this frame sees the time at its end.
        // A quarter is exact in binary, so the sums do not drift.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) {
            clock.advance(0.25);
            scheduler.update(0.25f);
        }
    }
    // The app sat in the background: real time passed, the frame loop did not run.
    void background(double seconds) { clock.advance(seconds); }

    // Recorded names arrive upper-cased by the bus, so expected names go through the same
    // conversion before they are compared.
    static std::string upper(std::string_view name) { return eventKey(name); }

    EventDispatcher bus;
    engine::Scheduler scheduler;
    engine::ManualClock clock;
    FakeModels models;
    // Declared after the bus, scheduler, clock and models it is given, so that they are built
    // before it and destroyed after it.
    ServerTime serverTime{bus, scheduler, clock, &models};
    std::vector<std::string> dayEvents;
    std::vector<nlohmann::json> marks;
};

TEST_F(ServerTimeTest, BeforeTheFirstSyncItKnowsNothingAndDoesNotTick) {
    EXPECT_FALSE(serverTime.getServerTime());
    EXPECT_FALSE(serverTime.getSecondsOfDay());
    EXPECT_EQ(serverTime.getNotificationDelay(1), -1);
    run(5);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(models.clicksSent, 0);

    // An answer without a time, or with one that is not a number, is ignored instead of starting
    // the clock.
    serverTime.resetServerTime(std::nullopt);
    serverTime.resetServerTime(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(serverTime.isSynced());
}

TEST_F(ServerTimeTest, SecondsOfDayAreAtUtcPlusEightWithFractionsDropped) {
    struct Case {
        double time;
        long long whole;
        int secondOfDay;
    };
    // The offset adds 28800 seconds, so midnight UTC reads as 08:00:00. At 57599.9 past it the
    // second is still 86399, as the fraction is cut and not rounded, and at 57600 the day starts
    // again from 0.
    for (const Case& c :
         {Case{MIDNIGHT_UTC, 1699920000, 28800}, Case{MIDNIGHT_UTC + 57599.9, 1699977599, 86399},
          Case{MIDNIGHT_UTC + 57600, 1699977600, 0}, Case{0, 0, 28800}}) {
        serverTime.resetServerTime(c.time);
        EXPECT_EQ(serverTime.getServerTime(), c.whole) << c.time;
        EXPECT_EQ(serverTime.getSecondsOfDay(), c.secondOfDay) << c.time;
    }
}

TEST_F(ServerTimeTest, RunsOnByRealElapsedTimeWithATickOneSecondAfterEachSync) {
    run(0.5);
    serverTime.resetServerTime(1000.5);
    run(0.75);
    EXPECT_TRUE(marks.empty());
    run(0.25);
    EXPECT_EQ(marks.size(), 1u);
    // The fraction of the sync is kept inside: 1000.5 plus one second is 1001.5, reported as 1001.
    EXPECT_EQ(serverTime.getServerTime(), 1001);

    // A resync restarts the tick.
    run(0.5);
    serverTime.resetServerTime(2000);
    run(0.75);
    EXPECT_EQ(marks.size(), 1u);
    run(0.25);
    EXPECT_EQ(marks.size(), 2u);

    // Real time the loop missed is added at the next tick.
    background(30);
    run(1);
    // One second had passed since the sync at 2000, then 30 in the background and 1 more in the
    // loop, which makes 2032.
    EXPECT_EQ(serverTime.getServerTime(), 2032);
}

TEST_F(ServerTimeTest, DayEventsFireOnceWhenTheClockPassesTheirSecond) {
    const std::string mission = upper(event::UPDATE_MISSION_ONTIME);
    const std::string activities = upper(event::UPDATE_ACTIVITIES_ONTIME);
    const std::string march = upper(event::UPDATE_MARCH_ONTIME);
    const std::string shop = upper(event::UPDATE_SHOP_ONTIME);
    struct Case {
        int start;
        std::vector<std::string> events;
        int rankCleans;
    };
    // Starts lie one second before the boundary, so the first tick lands on it: 43200 ticks to
    // 43201, which is 12:00:01. The two further ticks of the run show that it is not raised again.
    for (const Case& c : {
             Case{18000, {mission, activities, march}, 1},
             Case{43200, {mission, shop}, 0},
             Case{50400, {mission}, 0},
             Case{64800, {mission, shop}, 0},
             Case{75600, {mission, shop}, 1},
             Case{82800, {mission}, 0},
             // Set on the second itself: the first tick lands one past it, so nothing until tomorrow.
             Case{43201, {}, 0},
             Case{30000, {}, 0},
         }) {
        dayEvents.clear();
        models.rankCleans = 0;
        serverTime.reset();
        // The reset above also unbinds the models, so they must be bound again or no rank clean
        // would be counted.
        serverTime.setModels(&models);
        serverTime.resetServerTime(atSecondOfDay(c.start));
        run(3);
        EXPECT_EQ(dayEvents, c.events) << c.start;
        EXPECT_EQ(models.rankCleans, c.rankCleans) << c.start;
    }
}

TEST_F(ServerTimeTest, AFrameThatJumpsOverABoundaryStillRaisesItOnce) {
    serverTime.resetServerTime(atSecondOfDay(43199.5));
    // The time is now 43203.5 and the first tick comes at 43204.5. A check for equality with 43201
    // would miss the event, so the tick has to compare against the whole span since the previous
    // one.
    background(4);  // the clock now stands past 43201 without having landed on it
    run(3);
    EXPECT_EQ(dayEvents, (std::vector<std::string>{upper(event::UPDATE_MISSION_ONTIME),
                                                   upper(event::UPDATE_SHOP_ONTIME)}));
}

TEST_F(ServerTimeTest, AGapAcrossMidnightRaisesEveryBoundaryInOrder) {
    serverTime.resetServerTime(atSecondOfDay(82000));
    background(8 * 3600);  // 22:46:40 to 06:46:40 the next day
    run(1);
    EXPECT_EQ(dayEvents, (std::vector<std::string>{
                             upper(event::UPDATE_MISSION_ONTIME),  // 23:00:01
                             upper(event::UPDATE_MISSION_ONTIME),  // 05:00:01
                             upper(event::UPDATE_ACTIVITIES_ONTIME),
                             upper(event::UPDATE_MARCH_ONTIME),
                         }));
    EXPECT_EQ(models.rankCleans, 1);
    // The gap holds 480 whole minutes but is covered by a single tick, which sends the click
    // counts once.
    EXPECT_EQ(models.clicksSent, 1);
}

TEST_F(ServerTimeTest, AGapOfSeveralDaysRaisesEachBoundaryOnlyOnce) {
    serverTime.resetServerTime(atSecondOfDay(30000));
    background(3 * 86400);
    run(1);
    // Three days pass in one tick, yet repeats are folded. The three shop refreshes are those of
    // 12:00:01, 18:00:01 and 21:00:01, and the two rank cleans are those of 21:00:01 and 05:00:01.
    EXPECT_EQ(std::count(dayEvents.begin(), dayEvents.end(), upper(event::UPDATE_MISSION_ONTIME)), 7);
    EXPECT_EQ(std::count(dayEvents.begin(), dayEvents.end(), upper(event::UPDATE_SHOP_ONTIME)), 3);
    EXPECT_EQ(models.rankCleans, 2);
    // Chronological from where the clock stood: 12:00:01 comes first.
    ASSERT_GE(dayEvents.size(), 2u);
    EXPECT_EQ(dayEvents[1], upper(event::UPDATE_SHOP_ONTIME));
}

TEST_F(ServerTimeTest, ResyncsBackRearmAndResyncsForwardKeepJumpedBoundariesPending) {
    serverTime.resetServerTime(atSecondOfDay(18000));
    run(1);
    ASSERT_EQ(dayEvents.size(), 3u);

    // Set back before 05:00:01: it comes again when the tick reaches it.
    dayEvents.clear();
    // From 17999 the ticks land on 18000 and 18001, and the second one raises the three events
    // again.
    serverTime.resetServerTime(atSecondOfDay(17999));
    run(2);
    EXPECT_EQ(dayEvents.size(), 3u);

    // An answer moves the clock forward over 12:00:01: the next tick still raises it.
    dayEvents.clear();
    serverTime.resetServerTime(atSecondOfDay(43150));
    run(1);
    // The clock stood at 43151 when this sync moved it to 43300. The tick at 43301 must still
    // count from 43151, or the events of 43201 would be lost for the day.
    serverTime.resetServerTime(atSecondOfDay(43300));
    run(1);
    EXPECT_EQ(dayEvents, (std::vector<std::string>{upper(event::UPDATE_MISSION_ONTIME),
                                                   upper(event::UPDATE_SHOP_ONTIME)}));
}

TEST_F(ServerTimeTest, ClickCountsAreSentOnEveryWholeMinute) {
    // The first tick reaches 30060, which is 501 times 60. The next whole minute is 30120, so the
    // 59 ticks up to 30119 send nothing.
    serverTime.resetServerTime(atSecondOfDay(30059));
    run(1);
    EXPECT_EQ(models.clicksSent, 1);
    run(59);
    EXPECT_EQ(models.clicksSent, 1);
    run(1);
    EXPECT_EQ(models.clicksSent, 2);
}

TEST_F(ServerTimeTest, TheSummonMarkIsDispatchedOnEveryTick) {
    struct Case {
        std::optional<double> mana, crystal;
        int freeMana;
        bool show;
    };
    for (const Case& c : {
             Case{0, 5, 1, true},                         // free mana summon due
             Case{0, 5, 0, false},                        // due, but none left today
             Case{7, 0, 0, true},                         // free crystal summon due
             Case{std::nullopt, std::nullopt, 3, false},  // summon information not loaded
         }) {
        // A wait of 0 means due. The count of free summons left matters for mana alone, which is
        // why the crystal case shows the mark with a count of 0.
        models.manaWait = c.mana;
        models.crystalWait = c.crystal;
        models.freeMana = c.freeMana;
        marks.clear();
        serverTime.resetServerTime(1000);
        run(2);
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[1]["isShow"], c.show);
        EXPECT_EQ(marks[1]["index"], 15);
    }

    // Without models the tick goes on and the mark is still dispatched, now hidden.
    serverTime.setModels(nullptr);
    marks.clear();
    run(1);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]["isShow"], false);
}

TEST_F(ServerTimeTest, NotificationDelaysByTimeOfDay) {
    struct Case {
        int id;
        int second;
        double delay;
    };
    // Delays run to the next time the second comes round. For id 1, at 43201, the delay from 50000
    // is 86400 - 50000 + 43201 = 79601; on the second itself it is a full day and not 0. The value
    // -1 means there is nothing to schedule.
    for (const Case& c :
         {Case{1, 43201, 86400}, Case{1, 43200, 1}, Case{1, 50000, 79601}, Case{2, 64000, 801},
          Case{6, 32400, 1}, Case{6, 40000, 78801}, Case{7, 75601, 86400}, Case{4, 0, -1}, Case{5, 0, -1},
          Case{9, 0, -1}, Case{11, 0, -1}, Case{0, 0, -1}}) {
        serverTime.resetServerTime(atSecondOfDay(c.second));
        EXPECT_EQ(serverTime.getNotificationDelay(c.id), c.delay) << c.id << " at " << c.second;
    }
}

TEST_F(ServerTimeTest, NotificationDelaysFromTheModels) {
    serverTime.resetServerTime(10000.25);
    models.energyCool = 90;
    models.skillRecover = 0.5;
    EXPECT_EQ(serverTime.getNotificationDelay(3), 90);
    EXPECT_EQ(serverTime.getNotificationDelay(8), -1);

    // Scavenger camp: the soonest working team, measured from the unrounded time.
    models.workLimit = 100;
    // With a limit of 100 the teams end at 10120.75, 10030.25 and 9100. At 10000.25 the second is
    // the soonest still working, 30 seconds away. The third is already done and is passed over
    // here, but gives 0 when it is the one team left.
    models.teamStarts = {10020.75, 9930.25, 9000};
    EXPECT_EQ(serverTime.getNotificationDelay(10), 30);
    models.teamStarts = {9000};
    EXPECT_EQ(serverTime.getNotificationDelay(10), 0);
    models.teamStarts.clear();
    EXPECT_EQ(serverTime.getNotificationDelay(10), -1);
}

TEST_F(ServerTimeTest, ResetGoesBackToAFreshUnsyncedClock) {
    serverTime.resetServerTime(1000);
    run(1);
    serverTime.reset();
    marks.clear();
    run(3);
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(serverTime.getServerTime());
    EXPECT_EQ(serverTime.getNotificationDelay(1), -1);

    // Without models bound again, the clock asks no model.
    models.energyCool = 90;
    serverTime.resetServerTime(1000);
    // The energy wait of 90 would be returned if the old models were still in use.
    EXPECT_EQ(serverTime.getNotificationDelay(3), -1);
}

TEST_F(ServerTimeTest, AListenerThatResyncsStopsTheRestOfThatTick) {
    bus.addEventListener(event::UPDATE_MISSION_ONTIME,
                         [this](Event&) { serverTime.resetServerTime(atSecondOfDay(100)); });
    // The fixture's recorder was added first, so it notes the mission event before the listener
    // above moves the clock. The tick has to notice the new sync after dispatching and leave out
    // the activities and march events of the same second.
    serverTime.resetServerTime(atSecondOfDay(18000));
    run(1);
    // The mission refresh ran; the rest of 05:00:01 belongs to a clock that no longer stands there.
    EXPECT_EQ(dayEvents, (std::vector<std::string>{upper(event::UPDATE_MISSION_ONTIME)}));
    EXPECT_EQ(serverTime.getSecondsOfDay(), 100);
}

TEST_F(ServerTimeTest, AListenerMayDestroyTheClock) {
    // A second clock on the same bus and scheduler; the fixture's own is not synced here and so
    // raises nothing. Its owner is cleared from inside its own tick, after which the tick may not
    // touch its members, and the remaining frames must find no tick left to run.
    auto own = std::make_unique<ServerTime>(bus, scheduler, clock, &models);
    bus.addEventListener(event::UPDATE_MISSION_ONTIME, [&](Event&) { own.reset(); });
    own->resetServerTime(atSecondOfDay(18000));
    run(3);
    EXPECT_EQ(own, nullptr);
    EXPECT_EQ(dayEvents, (std::vector<std::string>{upper(event::UPDATE_MISSION_ONTIME)}));
}

}  // namespace
}  // namespace ozu
