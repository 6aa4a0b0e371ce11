// The activities window as the seeded veteran uses it against the development server: its tabs
// and their marks, the relays of the model, claims honoured and refused, and the notice board.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/activities/activity_page_fixture.h"
#include "app/activities/pages/activity_normal.h"
#include "app/activities/windows/activities_window.h"
#include "app/city/windows/main_building_window.h"
#include "app/features.h"
#include "app/model/activities.h"
#include "app/net/message_ids.h"
#include "app/player/player_fixture.h"
#include "app/storage/activities_ids.h"
#include "app/storage/database.h"
#include "devserver/dev_server.h"

namespace ozu::test {
namespace {

constexpr long long WINDOW_DAY = 86400;
constexpr long long LOGIN = 1002, TARGETS = 1003, LEVEL_GIFTS = 1004, PLAIN = 1005, FAN = 1008;

class ActivitiesWindowTest : public ActivityPageTest {
protected:
    // The tabs as the list shows them, top first.
    std::vector<long long> tabs() {
        std::vector<long long> ids;
        for (const UIListViewItemPtr& item : window()->tabList()->items())
            if (engine::NodePtr c = item->getContent()) ids.push_back(std::stoll(c->getName().substr(4)));
        return ids;
    }
    engine::NodePtr tabPart(long long id, const char* part) {
        return client->findNode("activities/tab_" + std::to_string(id) + "/" + part);
    }
    long long state(long long id) {
        const RedMarkEntry* e = model().getRedMarkMap(id);
        return e ? e->state : 0;
    }
    void schedule(long long id, long long start, long long end, long long days, long long isOpen = 1) {
        host.server().scheduleActivity(id, start, end, days, isOpen);
    }
    long long count(const char* sql, long long activity) {
        auto st = host.server().store().prepare(sql);
        st.bind(1, self().playerID.value_or(0)).bind(2, activity);
        return st.step() ? st.integer(0) : -1;
    }
    // A gift's new hero is revealed before its award window.
    testing::AssertionResult closeReveal() {
        if (auto r = client->waitForWindow("summon_hero", 300); !r) return r;
        if (auto r = client->frames(90); !r) return r;
        if (auto r = client->tap(engine::Vec2{640, 360}); !r) return r;
        if (auto r = client->frames(20); !r) return r;
        if (auto r = client->tap("summon_hero/close"); !r) return r;
        return client->waitFor(!Condition::window("summon_hero"), 120);
    }
};

TEST_F(ActivitiesWindowTest, EveryShownActivityHasATabInListOrderWithItsTagAndOnlyLaterTabsAMark) {
    ASSERT_TRUE(open());
    // The first charge's pair is listed but has no page.
    EXPECT_EQ(tabs(), (std::vector<long long>{LOGIN, LEVEL_GIFTS, TARGETS, PLAIN, FAN}));
    EXPECT_EQ(window()->count(), 1);
    EXPECT_TRUE(tabPart(LOGIN, "red_tab")->isVisible());
    EXPECT_TRUE(tabPart(PLAIN, "time_tab")->isVisible());
    EXPECT_FALSE(tabPart(PLAIN, "red_tab")->isVisible());
    // Everything is new to a first run; the first tab never shows it.
    EXPECT_GT(state(LOGIN), 0);
    EXPECT_FALSE(tabPart(LOGIN, "red_point")->isVisible());
    for (long long id : {LEVEL_GIFTS, TARGETS, PLAIN, FAN})
        EXPECT_TRUE(tabPart(id, "red_point")->isVisible()) << id;

    // Opening a tab takes its new and start-day marks off for good; tapping the first clears nothing.
    ASSERT_TRUE(client->tap("activities/tab_1005"));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(state(PLAIN), 0);
    EXPECT_FALSE(tabPart(PLAIN, "red_point")->isVisible());
    EXPECT_TRUE(context().db().activitiesIds()->isActivityExist(self().playerID.value_or(0), "1005"));
    EXPECT_EQ(window()->count(), 4);
    const long long first = state(LOGIN);
    ASSERT_TRUE(client->tap("activities/tab_1002"));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(state(LOGIN), first);
    EXPECT_EQ(window()->count(), 1);
}

TEST_F(ActivitiesWindowTest, SevenTabsScrollAndSixStayPut) {
    // Two timed activities with a plain page each, for the test.
    context().features().activityPages->add<ActivityNormal>(1012);
    context().features().activityPages->add<ActivityNormal>(1013);
    const long long now = host.clock().now();
    for (int extra : {1, 2}) {
        SCOPED_TRACE(extra);
        schedule(1012, now - 10, now + WINDOW_DAY, 3);
        if (extra == 2) schedule(1013, now - 10, now + WINDOW_DAY, 3);
        ASSERT_TRUE(open());
        ASSERT_EQ(tabs().size(), 5u + static_cast<std::size_t>(extra));
        EXPECT_EQ(window()->tabsScroll(), extra == 2);
        const engine::Vec2 before = window()->tabList()->getScrollNode()->getPosition();
        ASSERT_TRUE(client->drag("activities/tab_1004", {0, 150}, 10));
        ASSERT_TRUE(client->frames(30));
        const bool moved = window()->tabList()->getScrollNode()->getPosition() != before;
        EXPECT_EQ(moved, extra == 2);
    }
}

TEST_F(ActivitiesWindowTest, AnEndedActivityKeepsAGreyTabForADayThenLosesItAndItsSeenMark) {
    const long long now = host.clock().now();
    schedule(PLAIN, now - 4 * WINDOW_DAY, now - 86399, 3);
    ASSERT_TRUE(open());
    ASSERT_TRUE(tabPart(PLAIN, "gray_tab"));
    EXPECT_TRUE(tabPart(PLAIN, "gray_tab")->isVisible());
    // An ended activity has no marks, so opening its tab writes nothing: it was seen earlier.
    const long long player = self().playerID.value_or(0);
    context().db().activitiesIds()->setActivitiesIds(player, "1005");
    // The same record a second later: a day past its end.
    nlohmann::json list = model().listJson();
    for (nlohmann::json& r : list)
        if (r["table_id"] == PLAIN)
            r["end_time"] = context().serverTime().getServerTime().value_or(0) - WINDOW_DAY;
    model().onLoadActivities_({{"list", list}});
    window()->setActivities(model().getActivitiesList());
    window()->rightLayout();
    ASSERT_TRUE(client->frames(3));
    const std::vector<long long> left = tabs();
    EXPECT_EQ(std::count(left.begin(), left.end(), PLAIN), 0);
    EXPECT_FALSE(context().db().activitiesIds()->isActivityExist(player, "1005"));
}

TEST_F(ActivitiesWindowTest, OnlyAListOfAnotherLengthRebuildsTheOpenWindow) {
    ASSERT_TRUE(open());
    const ActivityListPtr own = window()->activities();
    ASSERT_NE(own, model().getActivitiesList()) << "a copy taken when the window opened";
    nlohmann::json list = model().listJson();
    model().onLoadActivities_({{"list", list}});
    EXPECT_EQ(window()->activities(), own);
    // Without the plain page: the window takes the model's list and shows its first kept record.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const nlohmann::json& r) { return r["table_id"] == PLAIN; }),
               list.end());
    model().onLoadActivities_({{"list", list}});
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(window()->activities(), model().getActivitiesList());
    EXPECT_EQ(tabs(), (std::vector<long long>{LOGIN, LEVEL_GIFTS, TARGETS, FAN}));
    EXPECT_EQ(window()->count(), 1);
}

TEST_F(ActivitiesWindowTest, ARefusedClaimChangesNothingAndAnHonouredOneLeavesTheClientAsTheStore) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(client->tap("activities/tab_1004"));
    ASSERT_TRUE(client->frames(10));
    // Row 1 was claimed behind the client's back (another device): the server refuses.
    auto plant = host.server().store().prepare(
        "INSERT INTO activity_claims(player_id, activity_id, award_id) VALUES(?, 1004, 1)");
    plant.bind(1, self().playerID.value_or(0));
    plant.run();
    const long long before = state(LEVEL_GIFTS);
    ASSERT_TRUE(client->tap("activities/row_1/btn"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("award"));
    EXPECT_EQ(text("row_1/btn_words"), tr("GET"));
    EXPECT_TRUE(client->findNode("activities/row_1/btn")->isVisible());
    EXPECT_EQ((*model().getActivityInfo(LEVEL_GIFTS))["details"]["is_awards"], "0|0|0|0|0");
    EXPECT_EQ(state(LEVEL_GIFTS), before);
    EXPECT_TRUE(inStepWithStore());

    ASSERT_TRUE(client->tap("activities/row_2/btn"));
    ASSERT_TRUE(closeAward());
    EXPECT_TRUE(client->findNode("activities/row_2/yilingqu")->isVisible());
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM activity_claims WHERE player_id = ? AND activity_id = ?", LEVEL_GIFTS),
        2);
    EXPECT_TRUE(inStepWithStore());
    // The list that followed the claim comes from the store: rows 1 and 2 taken.
    EXPECT_EQ((*model().getActivityInfo(LEVEL_GIFTS))["details"]["is_awards"], "1|1|0|0|0");
}

// A claim marks its own row taken, the page built again from the record the claim left: the rows
// before and after it keep their buttons.
TEST_F(ActivitiesWindowTest, AClaimMarksItsRowAndNoOther) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(client->tap("activities/tab_1004"));
    ASSERT_TRUE(client->frames(10));
    ASSERT_TRUE(client->tap("activities/row_2/btn"));
    ASSERT_TRUE(closeAward());
    auto onlySecondTaken = [&](const char* when) {
        for (int row = 1; row <= 5; ++row) {
            const std::string at = "activities/row_" + std::to_string(row);
            engine::NodePtr taken = client->findNode(at + "/yilingqu");
            ASSERT_TRUE(taken) << when << " " << row;
            EXPECT_EQ(taken->isVisible(), row == 2) << when << " " << row;
            EXPECT_EQ(client->findNode(at + "/btn")->isVisible(), row != 2) << when << " " << row;
        }
    };
    onlySecondTaken("after the claim");
    EXPECT_EQ((*model().getActivityInfo(LEVEL_GIFTS))["details"]["is_awards"], "0|1|0|0|0");
    // Opened again, the page is laid out from the record alone.
    ASSERT_TRUE(open(LEVEL_GIFTS));
    onlySecondTaken("opened again");
    EXPECT_TRUE(inStepWithStore());
}

TEST_F(ActivitiesWindowTest, APageClaimsForItsOwnActivityAfterARecordIsPutInFrontOfIt) {
    // Row 1 of the level gifts was taken earlier; every activity was seen, so no tap asks for the
    // list again.
    auto plant = host.server().store().prepare(
        "INSERT INTO activity_claims(player_id, activity_id, award_id) VALUES(?, 1004, 1)");
    plant.bind(1, self().playerID.value_or(0));
    plant.run();
    for (const char* id : {"1002", "1003", "1004", "1005", "1008"}) {
        context().db().activitiesIds()->setActivitiesIds(self().playerID.value_or(0), id);
        context().db().activitiesIds()->setFlagById(1, self().playerID.value_or(0), id);
    }
    ASSERT_TRUE(open());
    // A list where the level gifts are the last record, then a single load in front of them.
    nlohmann::json list = model().listJson();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const nlohmann::json& r) {
                                  return r["table_id"] != LOGIN && r["table_id"] != LEVEL_GIFTS;
                              }),
               list.end());
    model().onLoadActivities_({{"list", list}});
    ASSERT_TRUE(client->frames(3));
    ASSERT_TRUE(client->tap("activities/tab_1004"));
    ASSERT_TRUE(client->frames(10));
    model().onLoadSingleActivity_(
        {{"table_id", 1014}, {"days", 1}, {"is_open", 0}, {"start_time", 0}, {"end_time", 0}});
    ASSERT_EQ((*model().getActivitiesList()->back())["table_id"], LEVEL_GIFTS);
    const int lists = host.server().received(mid::ACTIVITIES);
    ASSERT_TRUE(client->tap("activities/tab_1002"));
    ASSERT_TRUE(client->tap("activities/tab_1004"));
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(host.server().received(mid::ACTIVITIES), lists);
    // The page shows the level gifts' own record, row 1 taken.
    EXPECT_TRUE(client->findNode("activities/row_1/yilingqu")->isVisible());
    ASSERT_TRUE(client->tap("activities/row_2/btn"));
    ASSERT_TRUE(closeAward());
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM activity_claims WHERE player_id = ? AND activity_id = ?", LEVEL_GIFTS),
        2);
    EXPECT_EQ((*model().getActivityInfo(LEVEL_GIFTS))["details"]["is_awards"], "1|1|0|0|0");
    EXPECT_TRUE(inStepWithStore());
}

TEST_F(ActivitiesWindowTest, TheLevelTargetsSayWhyNotUntilTheWeekIsOverThenAskAndGiveOneGift) {
    ASSERT_TRUE(open());
    // The week still runs, and the level it counts reaches rows 1 and 2.
    nlohmann::json list = model().listJson();
    const long long now = context().serverTime().getServerTime().value_or(0);
    for (nlohmann::json& r : list)
        if (r["table_id"] == TARGETS)
            r["details"] = {{"can_award", 1}, {"is_awarded", 0}, {"lev", 40}, {"end_time", now + 100}};
    model().onLoadActivities_({{"list", list}});
    ASSERT_TRUE(client->tap("activities/tab_1003"));
    ASSERT_TRUE(client->frames(10));
    ASSERT_EQ(text("row_1/btn_words"), tr("GET"));
    ASSERT_TRUE(client->tap("activities/row_1/btn"));
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(toastText(), tr("ACTIVITY_SEVENDAYS_TIPS"));
    EXPECT_FALSE(windows().isWindowOpen("alert"));
    EXPECT_EQ(host.server().received(mid::GET_ACTIVITY_REWARD), 0);

    // The week is over; the store counted level 40 in it.
    host.clock().advance(7 * WINDOW_DAY);
    store("_purpose_lev", 40);
    ASSERT_TRUE(open());
    ASSERT_TRUE(client->tap("activities/tab_1003"));
    ASSERT_TRUE(client->frames(10));
    ASSERT_TRUE(client->tap("activities/row_2/btn"));
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(alertText(), tr("SEVEN_DAY_TIP"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(closeReveal());
    ASSERT_TRUE(closeAward());
    EXPECT_TRUE(inStepWithStore());
    ASSERT_TRUE(client->tap("activities/row_1/btn"));
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(toastText(), tr("ACTIVITY_SEVENDAYS_TIPS_2"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM activity_claims WHERE player_id = ? AND activity_id = ?", TARGETS),
              1);
}

TEST_F(ActivitiesWindowTest, AnEmptyBoardSaysSoOnEveryPressWithoutAskingAgain) {
    ASSERT_TRUE(open());
    for (int press = 1; press <= 2; ++press) {
        ASSERT_TRUE(client->tap("activities/notice_label"));
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(client->frames(3));
        EXPECT_EQ(toastText(), tr("ACTIVITIES_BOARD_NONE")) << press;
        EXPECT_EQ(window()->showType(), 1);
        ASSERT_TRUE(client->frames(60));
    }
    EXPECT_EQ(host.server().received(mid::GET_BOARD_INFO), 1);
}

TEST_F(ActivitiesWindowTest, TheBoardShowsTheNewestNoticeFirstAndATappedOneWithItsPicture) {
    // The picture's address answers nothing: the default picture stays.
    host.server().postNotice("一", "第一則|{#ff0000#紅字}", "127.0.0.1:1/board.png");
    host.server().postNotice("二", "第二則");
    ASSERT_TRUE(open());
    ASSERT_TRUE(client->tap("activities/notice_label"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(window()->showType(), 2);
    EXPECT_TRUE(client->findNode("activities/inner_boarder")->isVisible());
    EXPECT_FALSE(client->findNode("activities/inner_act")->isVisible());
    ASSERT_TRUE(window()->shownBoard());
    EXPECT_EQ(window()->shownBoard()->params().title, "二");
    ASSERT_TRUE(client->tap("activities/board_2"));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(window()->shownBoard()->params().title, "一");
    EXPECT_EQ(window()->shownBoard()->params().content, "第一則|{#ff0000#紅字}");
    EXPECT_TRUE(client->findNode("activities/board_picture"));
    // Back to the activities: no second request.
    ASSERT_TRUE(client->tap("activities/activity_label"));
    ASSERT_TRUE(client->tap("activities/notice_label"));
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(window()->showType(), 2);
    EXPECT_EQ(host.server().received(mid::GET_BOARD_INFO), 1);
}

TEST_F(ActivitiesWindowTest, ClosingHandsTheCityItsActivityPoint) {
    ASSERT_TRUE(open());
    auto* city = dynamic_cast<MainBuildingWindow*>(windows().getWindow("main_building_main").get());
    ASSERT_TRUE(city);
    ASSERT_TRUE(client->tap("activities/close"));
    ASSERT_TRUE(client->waitFor(!Condition::window("activities"), 60));
    engine::NodePtr point = city->cityButton("activity_btn")->getChildByName("red_point");
    EXPECT_EQ(point && point->isVisible(), city->hasNewActivities());
    EXPECT_TRUE(city->hasNewActivities());
}

}  // namespace
}  // namespace ozu::test
