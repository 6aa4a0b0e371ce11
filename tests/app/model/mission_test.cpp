// The missions: the chests, the daily list by the time of day, the order, and the claims against
// the development server.
#include <gtest/gtest.h>

#include "app/core/event_names.h"
#include "app/model/mission.h"
#include "app/net/message_ids.h"
#include "app/tables/message_table.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

constexpr long long LUNCH = 10009;
constexpr long long DINNER = 10010;
constexpr long long SWEEP_CARD = 10012;
constexpr long long LEVEL_10 = 20001;  // main: reach level 10; 50 crystals and 5 of item 40001002
constexpr long long CAMPAIGN_COUNT = 10002;

// The arguments go complete first, then reward, unlike the order of the fields below.
nlohmann::json record(long long id, int complete = 0, int reward = 0) {
    return {{"table_id", id}, {"is_open", 1}, {"is_reward", reward}, {"is_complete", complete}, {"count", 0}};
}

// The fixture does not log in. Tests of lists and chests feed records straight into the model, and
// tests of claims log in themselves.
class MissionTest : public testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<ClientServices>(host.url());
        self = client->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        missions = client->models->load<Mission>(ModelType::MISSION);
        ASSERT_TRUE(missions);
        // redMark stays empty until the first notification, and an empty optional equals neither
        // true nor false, so a missing first notification fails the check.
        dispatcher().addEventListener(event::MAIN_SCENE_BOTTOM_NOTIFY,
                                      [this](Event& e) { redMark = e.params.value("show", false); });
    }
    EventDispatcher& dispatcher() { return client->dispatcher; }
    // The second of the day is an argument, so no clock has to be set. processDailyMissionIDs
    // picks the ids to list and also updates isComplete on the meal missions and the sweep card,
    // which the tests read after this call.
    std::vector<long long> dailyAt(long long second) {
        return missions->sortMissions(
            missions->getDailyMissions(),
            missions->processDailyMissionIDs(missions->getMissionIDs(missions->getDailyMissions()), second));
    }
    // Send is a template parameter so that a test can pass a lambda taking auto. When the callback
    // never runs, the result is ERROR with a null answer.
    template <typename Send>
    std::pair<error, nlohmann::json> claim(Send send) {
        std::optional<std::pair<error, nlohmann::json>> out;
        send([&](error e, const nlohmann::json& a) { out.emplace(e, a); });
        EXPECT_TRUE(client->pumpUntil([&] { return client->backend->liveRequests() == 0; }));
        return out.value_or(std::pair{error::ERROR, nlohmann::json()});
    }

    DevServerHost host;
    std::unique_ptr<ClientServices> client;
    SelfPlayer* self = nullptr;
    Mission* missions = nullptr;
    std::optional<bool> redMark;
};

TEST_F(MissionTest, ChestsCountOnlyWhenTheirPointsAreReachedAndNotTaken) {
    struct Case {
        long long day;
        nlohmann::json dayAward;
        long long week;
        nlohmann::json weekAward;
        bool expected;
    };
    // The day entries also gate the week: with an empty day list, 1000 week points and two untaken
    // week chests still give false. With a day entry present, 1000 points and the first week chest
    // taken give true.
    const Case cases[] = {
        {60, {1, 0, 0, 0, 0}, 0, {0, 0}, true},               // day chest 2
        {60, {1, 1, 0, 0, 0}, 0, {0, 0}, false},              // chest 3 needs 90
        {150, nlohmann::json::array(), 1000, {0, 0}, false},  // no day entries: nothing counts
        {60, {1}, 0, {0}, false},                             // entry 2 absent
        {0, {1}, 1000, {1}, true},                            // week chest 2: an absent entry is not taken
        {0, {0}, 499, {0, 0}, false},
    };
    for (const Case& c : cases) {
        missions->updateHuoyueInfo({{"day_huoyue", c.day},
                                    {"day_award", c.dayAward},
                                    {"week_huoyue", c.week},
                                    {"week_award", c.weekAward}});
        EXPECT_EQ(missions->canAwardDaily(), c.expected) << c.day << " " << c.dayAward << " " << c.week;
        // The notification is dispatched during the call, so redMark can be compared at once
        // without pumping.
        missions->checkAward();
        EXPECT_EQ(redMark, c.expected);
    }
}

TEST_F(MissionTest, MealMissionsFollowTheTimeOfDay) {
    missions->updateMissions({record(LUNCH), record(DINNER)});
    struct Case {
        long long second;
        std::vector<long long> listed;
        // Left empty when the mission is not listed at that time; its completion is then not
        // checked.
        std::optional<bool> lunchComplete, dinnerComplete;
    };
    // The switches fall on the second: at 43199 lunch is listed but incomplete, at 43200 it is
    // complete. By 50400 dinner has taken its place, and by 72000 neither is listed.
    const Case cases[] = {
        {1800, {LUNCH}, false, {}},  // 00:30: lunch is coming
        {43199, {LUNCH}, false, {}},
        {43200, {LUNCH}, true, {}},    // 12:00: lunch is on, whatever the server said
        {46800, {LUNCH}, true, {}},    // 13:00: dinner is not announced beside it
        {50400, {DINNER}, {}, false},  // 14:00: lunch is over, dinner is coming
        {64800, {DINNER}, {}, true},   // 18:00
        {68400, {DINNER}, {}, true},   // 19:00
        {72000, {}, {}, {}},           // 20:00
        {73800, {}, {}, {}},           // 20:30
    };
    // The records are loaded once, both as incomplete, and never refilled, so each change of
    // isComplete comes from the time passed to dailyAt.
    for (const Case& c : cases) {
        EXPECT_EQ(dailyAt(c.second), c.listed) << "at " << c.second;
        if (c.lunchComplete) {
            EXPECT_EQ(missions->getDailyMission(LUNCH)->isComplete, *c.lunchComplete) << c.second;
        }
        if (c.dinnerComplete) {
            EXPECT_EQ(missions->getDailyMission(DINNER)->isComplete, *c.dinnerComplete) << c.second;
        }
    }
}

TEST_F(MissionTest, TheDailyListShowsCompleteMissionsFirstAndTheSweepCardWithVip) {
    missions->updateMissions({record(10001, 1), record(10003, 0), record(10005, 1), record(SWEEP_CARD)});
    self->vip = 0;
    // Without VIP the sweep card is left out. 10005 stands before 10001, so complete missions
    // follow neither rising ids nor the order in which they were loaded.
    EXPECT_EQ(dailyAt(36000), (std::vector<long long>{10005, 10001, 10003}));
    self->vip = 1;
    EXPECT_EQ(dailyAt(36000), (std::vector<long long>{SWEEP_CARD, 10005, 10001, 10003}));
    // The record said incomplete; building the list with VIP set turned it complete.
    EXPECT_TRUE(missions->getDailyMission(SWEEP_CARD)->isComplete);
}

TEST_F(MissionTest, AClaimIsMarkedAndPaidOnceAndARefusedOneIsNot) {
    ASSERT_TRUE(client->login("dev").is_object());
    // The login answer filled the missions; the level mission of a level-30 player is done.
    ASSERT_TRUE(missions->getMainMission(LEVEL_10));
    EXPECT_TRUE(missions->getMainMission(LEVEL_10)->isComplete);
    ASSERT_TRUE(self->getBackpack());
    // Both amounts are read after the login, so the checks measure the reward alone and not what
    // the player was seeded with.
    long long items = self->getBackpack()->getItemNumByID(40001002);
    long long crystal = self->crystal;

    auto [err, answer] = claim([&](auto cb) { missions->getMissionReward({{"id", LEVEL_10}}, cb); });
    EXPECT_EQ(err, error::OK);
    EXPECT_TRUE(missions->getMainMission(LEVEL_10)->isAward);
    EXPECT_EQ(answer.value("mission_id", 0LL), LEVEL_10);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(40001002), items + 5);
    EXPECT_EQ(self->crystal, crystal + 50);

    // Again: refused, nothing more is paid.
    claim([&](auto cb) { missions->getMissionReward({{"id", LEVEL_10}}, cb); });
    EXPECT_EQ(self->getBackpack()->getItemNumByID(40001002), items + 5);
    EXPECT_EQ(self->crystal, crystal + 50);
    // back() on an empty list is undefined, so the test stops here if no toast was shown.
    ASSERT_FALSE(client->ui.toasts.empty());
    EXPECT_EQ(client->ui.toasts.back(), shippedAppTables().message->getContent(20031));

    // A mission not done is refused and not marked taken.
    claim([&](auto cb) { missions->getMissionReward({{"id", CAMPAIGN_COUNT}}, cb); });
    ASSERT_TRUE(missions->getDailyMission(CAMPAIGN_COUNT));
    EXPECT_FALSE(missions->getDailyMission(CAMPAIGN_COUNT)->isAward);
    // This text has another id than the one for a mission already taken, so the two refusals can
    // be told apart.
    EXPECT_EQ(client->ui.toasts.back(), shippedAppTables().message->getContent(20032));
}

TEST_F(MissionTest, AClaimedMissionsPointsOpenADayChest) {
    ASSERT_TRUE(client->login("dev").is_object());
    // The sweep card (VIP 3) gives 5 points: short of the first chest.
    claim([&](auto cb) { missions->getMissionReward({{"id", SWEEP_CARD}}, cb); });
    // One claim adds its points to the day and to the week alike.
    EXPECT_EQ(missions->dayHuoyue, 5);
    EXPECT_EQ(missions->weekHuoyue, 5);
    claim([&](auto cb) { missions->getDayActiveReward({{"index", 1}}, cb); });
    // The index in the request starts at 1 while dayAward starts at 0, so chest 1 is entry 0. With
    // 5 points it stays untaken.
    EXPECT_EQ(missions->dayAward->at(0), 0);

    // With 30 points of the day in the store the chest opens, once.
    auto st = host.server().store().prepare("UPDATE activity_points SET day_points = 30 WHERE player_id = ?");
    st.bind(1, self->playerID.value_or(0));
    // Only the store is changed; the client was last told of 5 points. The claim below still
    // succeeds, so the store's points decide.
    st.run();
    long long items = self->getBackpack()->getItemNumByID(40001001);
    auto [err, answer] = claim([&](auto cb) { missions->getDayActiveReward({{"index", 1}}, cb); });
    EXPECT_EQ(err, error::OK);
    EXPECT_EQ(missions->dayAward->at(0), 1);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(40001001), items + 3);
    claim([&](auto cb) { missions->getDayActiveReward({{"index", 1}}, cb); });
    // The second claim of the same chest adds nothing: the count stays at three more than before
    // the first.
    EXPECT_EQ(self->getBackpack()->getItemNumByID(40001001), items + 3);
}

TEST_F(MissionTest, TheListTimerClearsTheLoadedFlag) {
    ASSERT_TRUE(client->login("dev").is_object());
    std::optional<error> done;
    missions->loadMissionInfo([&](error e) { done = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
    ASSERT_TRUE(missions->isLoaded.value_or(false));
    // leftTime is an optional and is dereferenced below, so it must hold a value first.
    ASSERT_TRUE(missions->leftTime());
    // The scheduler is moved by hand to one second past the time left, so the timer fires without
    // a real wait.
    client->scheduler.update(static_cast<float>(*missions->leftTime()) + 1);
    EXPECT_FALSE(missions->isLoaded.value_or(false));
}

}  // namespace
}  // namespace ozu::test
