// The growth fund, the daily roll and the tier pages: their rules on records, and the fund and
// the tiers as the veteran uses them against the development server, the client equal to the
// store after each step.
#include <gtest/gtest.h>

#include "app/activities/activity_page_fixture.h"
#include "app/activities/pages/charge_pages.h"
#include "app/activities/windows/activities_window.h"
#include "app/city/models/activity_rows.h"
#include "app/features.h"
#include "app/model/activities.h"
#include "app/player/player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "devserver/dev_server.h"

namespace ozu::test {
namespace {

// Row states as the pages' rowFlag functions return them. Zero means claimed and both waiting
// states are negative, so a flag has to be compared by value and never tested as true or false.
// Activity1033 also returns a 3, which its own test declares.
constexpr int CLAIMED = 0, CAN_GET = 1, NOT_EARNED = -1, NOT_BEGUN = -2, OVER = 2;
constexpr long long DAY = 86400;
// The purchase has to take exactly this amount: one test starts with this purse and expects 0
// crystals afterwards, another expects the consumption count to equal it. The page's cost text is
// checked against the literal 1000, so the two change together.
constexpr long long FUND_PRICE = 1000;
// A pack of 3000 crystals.
constexpr long long PACK = 80001003;

// The order of the checks shows in the first and last cases: VIP 1 with nine times the price is
// still refused for its level, and an empty purse at VIP 0 hears about the level too, not the
// crystals. At VIP 2 the price itself is enough, so 999 is refused and 1000 goes on to the
// confirmation.
TEST(ChargePageRules, TheFundChecksVipThenCrystalsThenAsks) {
    using Step = Activity1010::BuyStep;
    struct Case {
        long long vip, crystal;
        Step step;
    };
    for (const Case& c :
         {Case{1, FUND_PRICE * 9, Step::VIP_TOO_LOW}, Case{2, FUND_PRICE - 1, Step::NOT_ENOUGH_CRYSTAL},
          Case{2, FUND_PRICE, Step::CONFIRM}, Case{0, 0, Step::VIP_TOO_LOW}})
        EXPECT_EQ(Activity1010::buyStep(c.vip, c.crystal, FUND_PRICE), c.step) << c.vip << " " << c.crystal;
}

// rowFlag takes the details, the row counted from 1, the level the row asks for and the player's
// level. Row 2 asks for 25, so level 24 waits and 25 may claim. Without the purchase even level 80
// earns nothing, and a set mark, the first of "1|0", gives claimed.
TEST(ChargePageRules, AFundRowIsEarnedOnlyOnceBoughtAndAtItsLevel) {
    const nlohmann::json unbought = {{"is_buy", 0}, {"is_awards", "0|0"}};
    const nlohmann::json bought = {{"is_buy", 1}, {"is_awards", "1|0"}};
    struct Case {
        const nlohmann::json* details;
        long long row, level;
        int flag;
    };
    for (const Case& c : {Case{&unbought, 2, 80, NOT_EARNED}, Case{&bought, 2, 24, NOT_EARNED},
                          Case{&bought, 2, 25, CAN_GET}, Case{&bought, 1, 80, CLAIMED}})
        EXPECT_EQ(Activity1010::rowFlag(*c.details, c.row, 25, c.level), c.flag) << c.row << " " << c.level;
}

// pickRefusal returns the text key of the refusal, or a null pointer when the roll may go ahead. A
// day already picked is refused even though can_award is still 1. The multiple becomes part of a
// file name, so a whole one must print as 2 and not as 2.0, or the path would name another file.
TEST(ChargePageRules, TheRollRefusesAPickedDayAndADayWithoutLeaveAndNamesItsMultiples) {
    EXPECT_STREQ(Activity1011::pickRefusal({{"is_awarded", 1}, {"can_award", 1}}), "ALREADY_LOTTERY_TIP");
    EXPECT_STREQ(Activity1011::pickRefusal({{"is_awarded", 0}, {"can_award", 0}}), "CANT_LOTTERY_TIP");
    EXPECT_EQ(Activity1011::pickRefusal({{"is_awarded", 0}, {"can_award", 1}}), nullptr);
    EXPECT_EQ(Activity1011::multipleImage(3.5), "images/picture_text/activity/charge/3.5.png");
    EXPECT_EQ(Activity1011::multipleImage(2), "images/picture_text/activity/charge/2.png");
}

// Only the last award moves, to the front, and the others keep their order: A, B, C becomes C, A,
// B. A list of one comes back unchanged.
TEST(ChargePageRules, TheRechargeTiersPutTheAnswersLastAwardFirst) {
    EXPECT_EQ(Activity1012::rotateAwards({"A", "B", "C"}), nlohmann::json({"C", "A", "B"}));
    EXPECT_EQ(Activity1012::rotateAwards({"A"}), nlohmann::json({"A"}));
}

// Each amount sits next to a limit: 979 is one short of the first stall of 980, and 1979 one short
// of the second of 1980. The row counts from 1 and picks both the stall and its mark, and a set
// mark wins over the amount, so 5000 charged with "1|0" leaves row 1 claimed.
TEST(ChargePageRules, ARechargeTierIsClaimableAtExactlyItsAmount) {
    const nlohmann::json setting = {{"stalls", {980, 1980}}, {"gift_ids", {1, 2}}};
    struct Case {
        long long charged;
        std::string marks;
        long long row;
        int flag;
    };
    for (const Case& c : {Case{979, "0|0", 1, NOT_EARNED}, Case{980, "0|0", 1, CAN_GET},
                          Case{5000, "1|0", 1, CLAIMED}, Case{1979, "1|0", 2, NOT_EARNED}}) {
        const nlohmann::json details = {
            {"charge_count", c.charged}, {"is_awards", c.marks}, {"setting_info", setting}};
        EXPECT_EQ(Activity1012::rowFlag(details, c.row), c.flag) << c.charged << " row " << c.row;
    }
}

TEST(ChargePageRules, ADailyOnlineRowIsDueOnItsDayOverBeforeAndNotBegunAfter) {
    // A run of five days, so each of the five rows stands for one day and the end falls right
    // after the fifth.
    const long long start = 1000000, end = start + 5 * DAY;
    // Builds a whole activity record, not only its details, because this rowFlag also needs the
    // run's start and end. The list in taken has one mark for each day, 1 for a claimed one.
    auto record = [&](long long day, nlohmann::json taken) {
        nlohmann::json details = {{"day_count", day}, {"award_str", taken}};
        details["setting_info"] = {{"stalls", {1, 2, 3, 4, 5}}, {"gift_ids", {1, 2, 3, 4, 5}}};
        return nlohmann::json{{"start_time", start}, {"end_time", end}, {"days", 5}, {"details", details}};
    };
    const nlohmann::json during = record(3, {0, 1, 0, 0, 0});
    // Two full days and five seconds after the start is the third day, in agreement with the
    // day_count of 3. Row 1 is therefore past and unclaimed, row 2 claimed, row 3 due, and rows 4
    // and 5 still to come.
    const long long now = start + 2 * DAY + 5;
    std::vector<int> flags;
    for (long long row = 1; row <= 5; ++row) flags.push_back(Activity1022::rowFlag(during, row, now));
    EXPECT_EQ(flags, (std::vector<int>{OVER, CLAIMED, CAN_GET, NOT_BEGUN, NOT_BEGUN}));
    // After the end every unclaimed day is over; before the start none has begun.
    EXPECT_EQ(Activity1022::rowFlag(during, 4, end + 10), OVER);
    // The claimed mark outranks the end of the run, so a day once taken never turns into a missed
    // one.
    EXPECT_EQ(Activity1022::rowFlag(during, 2, end + 10), CLAIMED);
    EXPECT_EQ(Activity1022::rowFlag(record(0, {0, 0, 0, 0, 0}), 1, start - 10), NOT_BEGUN);
    // A record with no details has neither marks nor tiers to read; the answer is not earned,
    // although a start time is there.
    EXPECT_EQ(Activity1022::rowFlag(nlohmann::json{{"start_time", start}}, 1, now), NOT_EARNED);
}

// The third argument is the amount the tier asks for. With 480 charged today, a tier of 480 is
// claimable and one of 481 leads to charging. Empty details count as nothing charged and nothing
// claimed, so they lead to charging as well.
TEST(ChargePageRules, ADaysTierShortOfTodaysChargeLeadsToTheRechargeView) {
    constexpr int TO_CHARGE = 3;
    const nlohmann::json details = {{"charge_count", 480}, {"is_awards", "1|0|0"}};
    EXPECT_EQ(Activity1033::rowFlag(details, 1, 60), CLAIMED);
    EXPECT_EQ(Activity1033::rowFlag(details, 2, 480), CAN_GET);
    EXPECT_EQ(Activity1033::rowFlag(details, 3, 481), TO_CHARGE);
    EXPECT_EQ(Activity1033::rowFlag(nlohmann::json::object(), 1, 60), TO_CHARGE);
}

// The same 150000 is written in full for an item id and shortened to 150K for the id -1. A
// currency just under a hundred thousand is still written out, with a comma between the thousands.
TEST(ChargePageRules, ConsumptionCountsShowPlainAndCurrenciesRough) {
    EXPECT_EQ(Activity1024::countLabel(50001008, 150000), "x150000");
    EXPECT_EQ(Activity1024::countLabel(-1, 150000), "x150K");
    EXPECT_EQ(Activity1024::countLabel(-1, 99999), "x99,999");
}

class ChargePagesTest : public ActivityPageTest {
protected:
    // A days value of -1 schedules a run with start and end both zero, which the fund's page shows
    // as lasting forever. Any other run began ten seconds ago and ends three days from now,
    // whatever number of days is passed.
    void runNow(long long id, long long days = 3) {
        const long long now = host.clock().now();
        host.server().scheduleActivity(id, days == -1 ? 0 : now - 10, days == -1 ? 0 : now + 3 * DAY, days,
                                       1);
    }
    // A paid pack, once its push reached the client and the list came again.
    testing::AssertionResult charge() {
        // The booking happens on the server's side, and the client learns of it by a push some
        // frames later. Stepping one frame at a time, up to 600, ends the wait as soon as both
        // sides hold the same crystals.
        host.server().bookCharge(self().playerID.value_or(0), PACK);
        for (int k = 0; k < 600 && self().crystal != stored("crystal"); ++k)
            if (auto r = client->frames(1); !r) return r;
        // The loop ends either on equal crystals or after its last frame, so the comparison is
        // made again to tell the two apart.
        if (self().crystal != stored("crystal")) return testing::AssertionFailure() << "no recharge push";
        if (auto r = client->waitForNetwork(); !r) return r;
        // The purchase's own notice.
        if (auto r = client->frames(10); !r) return r;
        // The notice is answered only if it is open, so charge() can be used whether or not one
        // appears.
        if (windows().isWindowOpen("alert")) return answerAlert(true);
        return testing::AssertionSuccess();
    }
    // The player's VIP level and crystals, on both sides.
    void purse(long long vip, long long crystal) {
        // Written straight to the store, the values reach the client by no push, so its own copy
        // is set here as well. With only one side changed, the page's checks and the server's
        // would work from different purses, and inStepWithStore would fail.
        store("vip", vip);
        store("crystal", crystal);
        self().vip = vip;
        self().crystal = crystal;
    }
};

// A right-column activity with a page would list a tab of another activity's details.
TEST_F(ChargePagesTest, NoRightColumnActivityIsAPageOfTheWindow) {
    const ActivityPageRegistry& pages = *context().features().activityPages;
    // Two known pages are asserted first, because an empty registry would let every check in the
    // loop pass.
    ASSERT_TRUE(pages.has(1022) && pages.has(1012));
    for (Activities a : activity_rows::COLUMN_ACTIVITIES)
        EXPECT_FALSE(pages.has(static_cast<long long>(a))) << static_cast<long long>(a);
}

TEST_F(ChargePagesTest, TheFundIsBoughtAfterItsChecksAndAStepClaimedLeavesTheList) {
    runNow(1010, -1);
    // Level 30 reaches the steps of levels 15 and 25 but not the third, which gives both kinds of
    // row after the purchase. Store and client are set together, as in purse().
    store("lev", 30);
    self().lev = 30;
    // The crystals are enough here, so only the VIP level can be the cause of the refusal that
    // follows.
    purse(1, FUND_PRICE);
    ASSERT_TRUE(open(1010));
    EXPECT_EQ(text("time_txt"), tr("FOREVER"));
    EXPECT_EQ(text("cost_words"), "1000");
    // Not bought: even the reached step waits.
    EXPECT_EQ(text("row_1/btn_words"), tr("NOT_ENOUGH_ACTIVITY"));

    ASSERT_TRUE(client->tap("activities/buy_btn"));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(toastText(), tr("BUY_FUND_TIP"));
    EXPECT_FALSE(windows().isWindowOpen("alert"));

    // One crystal short, with the level now high enough, moves the refusal from the toast to an
    // alert.
    purse(2, FUND_PRICE - 1);
    ASSERT_TRUE(client->frames(60));
    ASSERT_TRUE(client->tap("activities/buy_btn"));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(alertText(), tr("ZUANSHI_ABSENCE"));
    // Declining the alert must leave the player on the page, without opening the recharge view.
    ASSERT_TRUE(answerAlert(false));
    EXPECT_FALSE(windows().isWindowOpen("vip"));

    purse(2, FUND_PRICE);
    ASSERT_TRUE(client->tap("activities/buy_btn"));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(alertText(), tr("BUY_FUND_CONFIRM"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    EXPECT_TRUE(visible("got_bg"));
    EXPECT_FALSE(visible("buy_btn"));
    EXPECT_EQ(text("got_words"), tr("ALREADY_BUY"));
    EXPECT_EQ(self().crystal, 0);
    EXPECT_TRUE(inStepWithStore());

    // Rebuilt after the purchase: the steps of levels 15 and 25 are due, the next not.
    EXPECT_EQ(text("row_1/btn_words"), tr("GET"));
    EXPECT_EQ(text("row_2/btn_words"), tr("GET"));
    EXPECT_EQ(text("row_3/btn_words"), tr("NOT_ENOUGH_ACTIVITY"));
    ASSERT_TRUE(client->tap("activities/row_1/btn"));
    ASSERT_TRUE(closeAward());
    EXPECT_TRUE(inStepWithStore());
    // In the same page the claimed step stays marked and the next one claims at once.
    EXPECT_TRUE(visible("row_1/yilingqu"));
    EXPECT_EQ(text("row_2/btn_words"), tr("GET"));
    // The number of claim requests is taken before the tap, so the check afterwards shows that one
    // tap sends exactly one request.
    const int claimsBefore = host.server().received(mid::GET_ACTIVITY_REWARD);
    ASSERT_TRUE(client->tap("activities/row_2/btn"));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(host.server().received(mid::GET_ACTIVITY_REWARD), claimsBefore + 1);
    ASSERT_TRUE(closeAward());
    EXPECT_TRUE(inStepWithStore());
    EXPECT_TRUE(visible("row_2/yilingqu"));
    // Opening the page again is what drops the claimed rows. The remaining one is still called
    // row_3, so a row's name follows its step and not its place in the list.
    ASSERT_TRUE(open(1010));
    EXPECT_FALSE(client->findNode("activities/row_1"));
    EXPECT_FALSE(client->findNode("activities/row_2"));
    EXPECT_TRUE(client->findNode("activities/row_3"));
}

// The fund bought for crystals in the open window: the consumption page, turned to next, counts
// them as the store does, with its mark, and claims.
TEST_F(ChargePagesTest, CrystalsSpentInTheOpenWindowReachTheConsumptionPage) {
    runNow(1010, -1);
    runNow(1024);
    purse(2, FUND_PRICE);
    // Opened on the fund: with both runs the list is longer than the column.
    model().loadActivities({});
    ASSERT_TRUE(client->waitForNetwork());
    // The fund is named as the starting tab, so its buy button can be tapped without first looking
    // for the tab in a longer list.
    windows().openWindow("activities", {{"default_table_id", 1010}});
    ASSERT_TRUE(client->waitForWindow("activities"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(30));
    ASSERT_TRUE(client->tap("activities/buy_btn"));
    ASSERT_TRUE(client->frames(5));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    // The whole purse went to the fund, which makes the consumption expected below exactly
    // FUND_PRICE.
    ASSERT_EQ(stored("crystal"), 0);
    // The mark is read before the consumption tab is touched, so it must come from the purchase
    // and not from opening that page.
    const RedMarkEntry* mark = model().getRedMarkMap(1024);
    ASSERT_TRUE(mark);
    EXPECT_GT(mark->state, 0) << "the spent crystals reach a tier";
    // Gives the tab's place counted from 1, or 0 if the window does not list it. The check for
    // more than 1 thus rules out both a missing tab and the first one, which shows no point.
    const int tab = [&] {
        for (std::size_t k = 0; k < window()->activities()->size(); ++k)
            if ((*window()->activities())[k]->value("table_id", 0) == 1024) return static_cast<int>(k) + 1;
        return 0;
    }();
    ASSERT_GT(tab, 1) << "the first tab carries no point";
    EXPECT_TRUE(visible("tab_1024/red_point"));

    ASSERT_TRUE(client->tap("activities/tab_1024"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(model().getActivityInfo(1024)->at("details").value("consume_count", 0), FUND_PRICE);
    // The window and the model each hand out a list, and after the purchase and the change of tab
    // the two must still have the same length.
    EXPECT_EQ(window()->activities()->size(), model().getActivitiesList()->size());
    EXPECT_EQ(text("row_3/btn_words"), tr("GET"));
    EXPECT_TRUE(client->screenshot("consumption_after_fund"));
    ASSERT_TRUE(client->tap("activities/row_1/btn"));
    ASSERT_TRUE(closeAward());
    EXPECT_TRUE(inStepWithStore());
    EXPECT_TRUE(visible("row_1/yilingqu"));
}

TEST_F(ChargePagesTest, TheRechargeTiersFollowACharge) {
    // The run has to exist before the charge is booked, so that the amount falls inside it.
    runNow(1012);
    ASSERT_TRUE(charge());
    ASSERT_TRUE(open(1012));
    EXPECT_EQ(text("row_2/btn_words"), tr("GET"));
    EXPECT_EQ(text("row_3/btn_words"), tr("NOT_ENOUGH_ACTIVITY"));
    // The run's hero leads each row: its card on row 1, its 30 stones on row 2.
    engine::NodePtr cells = client->findNode("activities/row_2/reward_container");
    ASSERT_TRUE(cells);
    // Only the presence of reward cells is checked here, not which rewards they hold.
    ASSERT_FALSE(cells->getChildren().empty());
    ASSERT_TRUE(client->tap("activities/row_2/btn"));
    ASSERT_TRUE(closeAward());
    EXPECT_TRUE(inStepWithStore());
    EXPECT_TRUE(visible("row_2/yilingqu"));
}

TEST_F(ChargePagesTest, ADaysTierNotReachedOpensTheRechargeViewAndAChargeMakesItClaimable) {
    runNow(1033);
    ASSERT_TRUE(open(1033));
    EXPECT_EQ(text("row_1/btn_words"), tr("TO_CHARGE"));
    ASSERT_TRUE(client->tap("activities/row_1/btn"));
    ASSERT_TRUE(client->waitForWindow("vip"));
    ASSERT_TRUE(client->waitForNetwork());
    // The marks are all still zero, so the tap led to the recharge view without claiming anything.
    EXPECT_EQ(model().getActivityInfo(1033)->at("details").value("is_awards", std::string()), "0|0|0|0|0|0");
    windows().closeWindow("vip");
    ASSERT_TRUE(charge());
    // The page is opened again after the charge, so that its rows are built from the new amount.
    ASSERT_TRUE(open(1033));
    EXPECT_EQ(text("row_1/btn_words"), tr("GET"));
    ASSERT_TRUE(client->tap("activities/row_1/btn"));
    ASSERT_TRUE(closeAward());
    EXPECT_TRUE(inStepWithStore());
    EXPECT_TRUE(visible("row_1/yilingqu"));
}

TEST_F(ChargePagesTest, ATierTheRunsSettingHasNoEntryForIsNotListed) {
    runNow(1022);
    ASSERT_TRUE(open(1022));
    // Row 3 exists under the server's own setting, so its absence at the end can only come from
    // the shorter one.
    EXPECT_TRUE(client->findNode("activities/row_3"));
    // The same list with a run set for two tiers: the window makes its pages anew.
    nlohmann::json list = model().listJson();
    for (nlohmann::json& r : list)
        if (r["table_id"] == 1022)
            r["details"]["setting_info"] = {{"stalls", {100, 500}}, {"gift_ids", {90001052, 90001053}}};
    // The edited list goes in through the model's handler for a loaded list, so nothing is asked
    // of the server, which would answer with its full setting.
    model().onLoadActivities_({{"list", list}});
    // The window keeps its own list, so it is given the model's new one before its column is laid
    // out again.
    window()->setActivities(model().getActivitiesList());
    window()->rightLayout();
    ASSERT_TRUE(client->frames(3));
    // Going to another tab and back shows the page afresh from the edited record.
    ASSERT_TRUE(client->tap("activities/tab_1002"));
    ASSERT_TRUE(client->frames(5));
    ASSERT_TRUE(client->tap("activities/tab_1022"));
    ASSERT_TRUE(client->frames(10));
    EXPECT_TRUE(client->findNode("activities/row_2"));
    EXPECT_FALSE(client->findNode("activities/row_3"));
}

}  // namespace
}  // namespace ozu::test
