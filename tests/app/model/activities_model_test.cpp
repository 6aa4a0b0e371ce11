// The activities model's red marks against local records, the clearing actions, the VIP rise,
// the show index and how single and multiple loads treat the list.
#include <gtest/gtest.h>

#include <set>

#include "app/core/enums/activities.h"
#include "app/core/server_time.h"
#include "app/model/activities.h"
#include "app/net/message_ids.h"
#include "app/storage/activities_ids.h"
#include "app/storage/vip_week_red_mark_record.h"
#include "local_player_fixture.h"

namespace ozu::test {
namespace {

// Midnight UTC at the start of 1 January 2026. A start at NOW counts as today and one at NOW - DAY
// as yesterday.
constexpr long long NOW = 1767225600;
constexpr long long DAY = 86400;
constexpr long long LOGIN = 1002, LEVEL_GIFTS = 1004, PLAIN = 1005, FAN = 1008, FIRST_CHARGE = 1009,
                    VIP_WEEK = static_cast<long long>(Activities::VipWeekGift);

// The cases vary only the id, start, openness and details; days and end_time stay fixed. Details
// default to an empty object, which holds no reward.
nlohmann::json record(long long id, long long start, int open = 1,
                      nlohmann::json details = nlohmann::json::object()) {
    return {{"table_id", id}, {"days", -1},      {"start_time", start},
            {"end_time", 0},  {"is_open", open}, {"details", std::move(details)}};
}

class ActivitiesModelTest : public LocalPlayerTest {
protected:
    void SetUp() override {
        LocalPlayerTest::SetUp();
        // Set before any list is taken, since the start-day mark depends on the server's time.
        services->serverTime->resetServerTime(static_cast<double>(NOW));
        model = services->models->load<ActivitiesModel>(ModelType::ACTIVITIES);
        ASSERT_TRUE(model);
        // Which activities have a page wanting to show, as the activities feature would say.
        model->setPageProbe([this](long long id, int) -> std::optional<bool> {
            // No value stands for an activity without a page, which gets no mark even with a
            // reward due. The set is read when the model asks, so changing pages in a test takes
            // effect at once.
            if (!pages.count(id)) return std::nullopt;
            return true;
        });
    }
    // Hands the list straight to the answer handler without a request, so listRequests counts only
    // what the model asks for itself.
    void take(std::vector<nlohmann::json> records) { model->onLoadActivities_({{"list", records}}); }
    // Gives -1 when the model has no entry, which keeps that apart from an entry with no mark, 0.
    long long state(long long id) {
        const RedMarkEntry* e = model->getRedMarkMap(id);
        return e ? e->state : -1;
    }
    // Counts from the start of the test and is not reset between steps.
    std::size_t listRequests() { return fake.requestsFor(mid::ACTIVITIES).size(); }
    ActivitiesIds& seen() { return *db->activitiesIds(); }

    std::set<long long> pages{LOGIN, LEVEL_GIFTS, PLAIN, FAN, VIP_WEEK};
    ActivitiesModel* model = nullptr;
};

// The state is a sum of bits: 1 for a reward due, 2 for new, 4 for starting today. A new activity
// starting today has 2 + 4 = 6; one from yesterday with a reward has 2 + 1 = 3.
TEST_F(ActivitiesModelTest, AListedActivityTakesItsBitsByPageOpennessStartDayAndReward) {
    struct Case {
        const char* what;
        nlohmann::json activity;
        long long state;
    } cases[] = {
        {"new, starting today", record(FAN, NOW), 6},
        {"new, started yesterday", record(FAN, NOW - DAY), 2},
        {"new with a reward due", record(FAN, NOW - DAY, 1, {{"can_award", 1}, {"is_awarded", 0}}), 3},
        {"closed and no extension, whatever its details",
         record(FAN, NOW, 0, {{"can_award", 1}, {"is_awarded", 0}}), 0},
        {"no page", record(FIRST_CHARGE, NOW, 1, {{"can_award", 1}, {"is_awarded", 0}}), 0},
        {"every row claimed", record(LEVEL_GIFTS, NOW, 1, {{"is_awards", "1|1|1|1|1"}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list's first record never lights the city, so it leads with another.
        take({record(LOGIN, NOW - DAY, 0), c.activity});
        EXPECT_EQ(state(c.activity["table_id"]), c.state);
        // The red mark and the player's isActivity must agree with the state: any bit lights both,
        // and 0 turns both off again from the case before.
        EXPECT_EQ(model->isRedMark(), c.state != 0);
        EXPECT_EQ(self().isActivity, c.state != 0 ? 1 : 0);
    }
}

TEST_F(ActivitiesModelTest, OpeningATabMakesItOldForGoodUntilItsRowIsDeleted) {
    take({record(LOGIN, NOW - DAY, 0), record(FAN, NOW)});
    ASSERT_EQ(state(FAN), 6);
    // Action 1 is the tab's opening. It takes the new and start-day bits, 6 becoming 0, and
    // remembers the activity as the one last clicked.
    model->clearRedMarkState(FAN, 1);
    EXPECT_EQ(state(FAN), 0);
    EXPECT_EQ(model->currentClickActivity(), FAN);
    // The request has to be pumped through before the fake server can count it.
    pump();
    EXPECT_EQ(listRequests(), 1u);
    EXPECT_TRUE(seen().isActivityExist(PLAYER, "1008"));
    // The stored row stops the activity being new, and its flag 1 keeps the start-day bit off.
    // Both are needed for the same list to give 0 below.
    EXPECT_EQ(seen().getFlagById(PLAYER, "1008"), 1);
    // The server's next list brings the same record: still nothing new.
    take({record(LOGIN, NOW - DAY, 0), record(FAN, NOW)});
    EXPECT_EQ(state(FAN), 0);
    // Without the row both bits return, since the flag goes with it.
    seen().deleteActivitiesId(PLAYER, "1008");
    take({record(LOGIN, NOW - DAY, 0), record(FAN, NOW)});
    EXPECT_EQ(state(FAN), 6);
}

TEST_F(ActivitiesModelTest, EachClearingTakesOnlyItsBitsAndAsksForTheListOnlyWhenOneWentOff) {
    const nlohmann::json due = {{"can_award", 1}, {"is_awarded", 0}};
    // 5: seen before (row, flag 0), started today, reward due.
    seen().setActivitiesIds(PLAYER, "1008");
    take({record(LOGIN, NOW - DAY, 0), record(FAN, NOW, 1, due)});
    ASSERT_EQ(state(FAN), 5);
    // Action 2 takes the reward bit alone, 5 becoming 4, and asks for the list because a bit went
    // off.
    model->clearRedMarkState(FAN, 2);
    EXPECT_EQ(state(FAN), 4);
    pump();
    EXPECT_EQ(listRequests(), 1u);

    // 7: new, today, reward; the tab's opening leaves the reward and writes both local changes.
    seen().deleteActivitiesId(PLAYER, "1008");
    take({record(LOGIN, NOW - DAY, 0), record(FAN, NOW, 1, due)});
    ASSERT_EQ(state(FAN), 7);
    // From 7 the bits 2 and 4 go and the reward's 1 stays.
    model->clearRedMarkState(FAN, 1);
    EXPECT_EQ(state(FAN), 1);
    EXPECT_TRUE(seen().isActivityExist(PLAYER, "1008"));
    EXPECT_EQ(seen().getFlagById(PLAYER, "1008"), 1);
    // The entry in memory must carry the same flag as the stored row.
    EXPECT_EQ(model->getRedMarkMap(FAN)->flag, 1);
    pump();
    EXPECT_EQ(listRequests(), 2u);

    // 1: opening the tab again changes nothing and asks for nothing.
    model->clearRedMarkState(FAN, 1);
    EXPECT_EQ(state(FAN), 1);
    pump();
    // Still 2, the total from the two clearings before: no bit went off, so no request was made.
    EXPECT_EQ(listRequests(), 2u);
}

TEST_F(ActivitiesModelTest, AVipRiseFromBelowFiveLightsTheWeeklyGiftUntilItsTabIsOpened) {
    // A row with flag 1 and a start yesterday leave no bit, so whatever lights up later comes from
    // the VIP event.
    seen().setActivitiesIds(PLAYER, std::to_string(VIP_WEEK));
    seen().setFlagById(1, PLAYER, std::to_string(VIP_WEEK));
    take({record(LOGIN, NOW - DAY, 0), record(VIP_WEEK, NOW - DAY)});
    ASSERT_EQ(state(VIP_WEEK), 0);
    struct Rise {
        nlohmann::json params;
        long long state;
    } rises[] = {{{{"vip", 5}}, 0}, {nullptr, 0}, {{{"vip", 4}}, 1}};
    // The lighting case has to come last, because the mark stays on once lit. A vip of 5 and an
    // event without parameters change nothing; 4, below five, sets bit 1.
    for (const Rise& r : rises) {
        Event e(event::VIP_LEVEL_CHANGE, r.params);
        services->dispatcher.dispatchEvent(e);
        EXPECT_EQ(state(VIP_WEEK), r.state) << r.params.dump();
    }
    EXPECT_TRUE(model->vipFlag());
    EXPECT_EQ(db->vipWeekRedMark()->getVipWeekRedMarkByPlayer(PLAYER, 0), 1);
    // For this activity opening the tab also takes bit 1, which it leaves alone for a reward due.
    // The flag in the model and the stored record must both go back, or the mark would outlive the
    // visit.
    model->clearRedMarkState(VIP_WEEK, 1);
    EXPECT_EQ(state(VIP_WEEK), 0);
    EXPECT_FALSE(model->vipFlag());
    EXPECT_EQ(db->vipWeekRedMark()->getVipWeekRedMarkByPlayer(PLAYER, 0), 0);
    pump();
    EXPECT_EQ(listRequests(), 1u);
}

TEST_F(ActivitiesModelTest, TheShowIndexFollowsTheLastClickedActivityWhileItHasNotVanished) {
    const nlohmann::json allTaken = {{"is_awards", "1|1|1|1|1"}};
    take({record(LEVEL_GIFTS, NOW, 1, allTaken), record(FAN, NOW), record(PLAIN, NOW)});
    // The index counts from 1. The level gifts stand first but every row is claimed, so they have
    // vanished and the second record is shown.
    EXPECT_EQ(model->getShowActivityCount(), 2) << "none clicked: the first that has not vanished";
    model->clearRedMarkState(PLAIN, 1);
    EXPECT_EQ(model->getShowActivityCount(), 3);
    model->clearRedMarkState(LEVEL_GIFTS, 1);
    EXPECT_EQ(model->getShowActivityCount(), 2) << "the clicked one vanished";
    take({record(LEVEL_GIFTS, NOW, 1, allTaken)});
    // Only a vanished activity is left, and 0 means there is none to show.
    EXPECT_EQ(model->getShowActivityCount(), 0);
}

TEST_F(ActivitiesModelTest, ASingleRecordGoesInFrontOfTheLastAndAMultipleLoadLeavesTheList) {
    model->onLoadSingleActivity_(record(FIRST_CHARGE, 0));
    ASSERT_EQ(model->getActivitiesList()->size(), 1u) << "an empty list takes it";
    // A full list replaces what was there: the first charge record is gone from the ids checked
    // below.
    take({record(LOGIN, NOW), record(LEVEL_GIFTS, NOW), record(FAN, NOW)});
    const long long fanState = state(FAN);
    // With three records in the list the new one lands third and FAN stays last.
    model->onLoadSingleActivity_(record(PLAIN, NOW));
    std::vector<long long> ids;
    for (const ActivityRecord& r : *model->getActivitiesList()) ids.push_back((*r)["table_id"]);
    EXPECT_EQ(ids, (std::vector<long long>{LOGIN, LEVEL_GIFTS, PLAIN, FAN}));
    EXPECT_EQ(state(FAN), fanState);
    EXPECT_EQ(model->getRedMarkMap(PLAIN), nullptr) << "no refresh";
    // An id already listed is replaced in its place, so the size stays 4 and only the record's
    // contents change.
    model->onLoadSingleActivity_(record(LEVEL_GIFTS, NOW, 0));
    EXPECT_EQ(model->getActivitiesList()->size(), 4u);
    EXPECT_EQ((*model->getActivityInfo(LEVEL_GIFTS))["is_open"], 0);

    // The answer is keyed by activity id instead of holding a list. It reaches the callback alone
    // and adds nothing to the model.
    fake.on(mid::LOAD_MULT_ACTIVITY, [](const FakeGameServer::Request&) {
        return FakeGameServer::json({{"1014", record(1014, NOW)}});
    });
    std::optional<nlohmann::json> answer;
    model->loadMutiActivity({{"activity_ids", {1014}}}, [&](error, const nlohmann::json& a) { answer = a; });
    pump();
    ASSERT_TRUE(answer && answer->contains("1014"));
    EXPECT_EQ(model->getActivitiesList()->size(), 4u);
    EXPECT_EQ(model->getActivityInfo(1014), nullptr);
}

TEST_F(ActivitiesModelTest, ARefusedOrListlessAnswerKeepsTheListAndItsMarks) {
    take({record(LOGIN, NOW), record(FAN, NOW)});
    // Kept to compare the pointer itself: a rebuilt list with equal contents would fail the check
    // too.
    const ActivityListPtr before = model->getActivitiesList();
    // The first body is a refusal with an error code, the second a success without a list. Neither
    // may be taken as an empty list, which would wipe the records and FAN's 6.
    for (const char* body : {R"({"error_code": 20002, "error_msg": ""})", R"({})"}) {
        fake.on(mid::ACTIVITIES, [body](const FakeGameServer::Request&) {
            FakeGameServer::Answer a;
            a.body = body;
            return a;
        });
        model->loadActivities({});
        pump();
        EXPECT_EQ(model->getActivitiesList(), before) << body;
        EXPECT_EQ(state(FAN), 6) << body;
    }
}

}  // namespace
}  // namespace ozu::test
