// The rules the activities calendar decides by, on the shipped tables: the list order, the award
// rule of each kind, the model's and the window's vanish tests, the open test, the tab's time tag,
// the page's time text, the claim button's states, a gift's cells and the rows of the login, level
// and fan pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/activities/pages/base_activity.h"
#include "app/activities/pages/login_level_pages.h"
#include "app/activities/windows/activities_window.h"
#include "app/core/enums/activities.h"
#include "app/model/activity_marks.h"
#include "app/tables/app_tables.h"
#include "app/tables/gift_table.h"
#include "app/tables/item_table.h"
#include "app/tables/translation_table.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "support/dev_client.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

// Each test below hands its rule a hand-built JSON record together with this fixed clock, and
// where needed the shipped tables and a few player facts, then compares the answer with a literal.
// No window is opened and the real time is not read, so a case can sit exactly on a boundary
// second, such as an end of RULE_NOW against RULE_NOW - 1. Most of the tests are tables of cases
// run in a loop, and SCOPED_TRACE names the failing case.
constexpr long long RULE_NOW = 1767225600;  // 2026-01-01 08:00 at UTC+8
constexpr long long RULE_DAY = 86400;

// Gives the number a record carries in table_id: the order test puts in SevenLogin and GROW_UP
// through this cast and reads them back as 1002 and 1004.
long long aid(Activities a) {
    return static_cast<long long>(a);
}

// Builds one list record with the fields the rules read. The defaults describe an activity without
// end: days -1, both times 0, is_open 1. A case about a timed activity must therefore pass days as
// well as its start and end, because the times alone leave it without end.
nlohmann::json rec(long long id, nlohmann::json details = nullptr, long long days = -1, long long start = 0,
                   long long end = 0, int open = 1) {
    nlohmann::json r = {
        {"table_id", id}, {"days", days}, {"start_time", start}, {"end_time", end}, {"is_open", open}};
    // A null argument leaves the details key out altogether, while an empty object keeps the key
    // with nothing inside. The award cases use both forms, since a rule has to answer "no reward"
    // to each of them.
    if (!details.is_null()) r["details"] = std::move(details);
    return r;
}

// The input is the exact reverse of the expected order, so every neighbouring pair has to be
// swapped. 1005 has a lower seque than 1009 and still comes after it, because its end is one
// second past: running or ended is compared before seque, and seque only orders 1008 before 1009
// inside the running group.
TEST(ActivityOrder, SevenLoginThenLevelGiftsThenRunningBeforeEndedEachBySeque) {
    // 1009 has seque 2, every other row 1.
    nlohmann::json list = nlohmann::json::array(
        {rec(1005, nullptr, 3, 0, RULE_NOW - 1), rec(1009, nullptr, 3, 0, RULE_NOW + 10),
         rec(1008, nullptr, 3, 0, RULE_NOW + 10), rec(aid(Activities::GROW_UP)),
         rec(aid(Activities::SevenLogin))});
    // Sorts the JSON array in place; the clock is an argument because the order depends on which
    // records have ended by then.
    sortActivityList(list, shippedAppTables(), RULE_NOW);
    std::vector<long long> order;
    for (const nlohmann::json& r : list) order.push_back(r["table_id"]);
    EXPECT_EQ(order, (std::vector<long long>{1002, 1004, 1008, 1009, 1005}));
}

// The rule is picked by the record's table_id, and each kind reads its own fields of the details.
// Claimed rows come as text such as "1|0" for some kinds and as arrays such as {0, 1} for others,
// so both shapes are covered. Most rules are tried in pairs that differ by a single step, for
// example 980 against 979 charged, to pin the comparison as "at least".
TEST(ActivityAwardRule, EachKindOwnsItsRuleAndAMissingFieldOrReaderHoldsNoReward) {
    const AppTables& t = shippedAppTables();
    // Facts not named here keep their defaults. The charge of 900 matters: the Charge case is due
    // at a charge_count of 980 with this player, which shows that its tier is measured by the
    // record and not by the player's own total.
    ActivityPlayerFacts lev30{.lev = 30, .vip = 3, .charge = 900};
    ActivityPlayerFacts lev14{.lev = 14};
    // The weekly VIP gift depends on this flag alone: its record has empty details in both cases,
    // and only the player differs.
    ActivityPlayerFacts vipRose{.vipFlag = true};
    // Two players on either side of a VIP 3 requirement. With 50 paying players and the first five
    // tiers claimed, VIP 3 gets the sixth tier; VIP 2 gets nothing even with 100.
    ActivityPlayerFacts vip3{.lev = 30, .vip = 3}, vip2{.lev = 30, .vip = 2};
    // The stone tiers, unlike the other charge rules here, read the charge from the player. Day 2
    // asks for 980 and level 15, so these two differ only in the charge, and the level 14 player
    // below fails on level alone.
    ActivityPlayerFacts charged980{.lev = 30, .charge = 980}, charged979{.lev = 30, .charge = 979};
    // The rich player passes every charge and level limit of the stone tiers, so a refusal can
    // only come from the record: a day beyond the end of the award list, or no day at all.
    ActivityPlayerFacts charged980lev14{.lev = 14, .charge = 980}, rich{.lev = 99, .charge = 99999};
    struct Case {
        const char* what;
        nlohmann::json record;
        ActivityPlayerFacts player;
        bool due;
    } cases[] = {
        {"growth fund bought, first level reached",
         rec(aid(Activities::GrowthFund), {{"is_buy", 1}, {"is_awards", "0|0|0|0|0|0|0"}}), lev30, true},
        {"growth fund bought, one short of its first level",
         rec(aid(Activities::GrowthFund), {{"is_buy", 1}, {"is_awards", "0|0|0|0|0|0|0"}}), lev14, false},
        {"growth fund bought, reached row claimed",
         rec(aid(Activities::GrowthFund), {{"is_buy", 1}, {"is_awards", "1|1|0|0|0|0|0"}}), lev30, false},
        {"growth fund not bought: the plain rule",
         rec(aid(Activities::GrowthFund), {{"is_buy", 0}, {"can_award", 1}, {"is_awarded", 0}}), lev30, true},
        {"charge tier exactly at 980",
         rec(aid(Activities::Charge), {{"charge_count", 980}, {"is_awards", "0|0|0|0|0|0"}}), lev30, true},
        {"charge tier one short",
         rec(aid(Activities::Charge), {{"charge_count", 979}, {"is_awards", "0|0|0|0|0|0"}}), lev30, false},
        {"spending stall reached",
         rec(aid(Activities::Consume),
             {{"consume_count", 300}, {"is_awards", "1|0"}, {"setting_info", {{"stalls", {100, 300}}}}}),
         lev30, true},
        {"spending stall one short",
         rec(aid(Activities::Consume),
             {{"consume_count", 299}, {"is_awards", "1|0"}, {"setting_info", {{"stalls", {100, 300}}}}}),
         lev30, false},
        {"daily charge: two days at the price, second box open",
         rec(aid(Activities::DailyCharge), {{"charge_str", {60, 60, 59}}, {"award_str", {1, 0, 0}}}), lev30,
         true},
        {"daily charge: the open box is a day not charged",
         rec(aid(Activities::DailyCharge), {{"charge_str", {60, 59}}, {"award_str", {1, 0}}}), lev30, false},
        {"level targets after the period",
         rec(aid(Activities::SevenPurpose),
             {{"end_time", RULE_NOW - 1}, {"can_award", 1}, {"is_awarded", 0}}),
         lev30, true},
        {"level targets at the period's end",
         rec(aid(Activities::SevenPurpose), {{"end_time", RULE_NOW}, {"can_award", 1}, {"is_awarded", 0}}),
         lev30, false},
        {"dial with turns", rec(aid(Activities::SpringDial), {{"times", 1}}), lev30, true},
        {"dial without", rec(aid(Activities::SpringDial), {{"times", 0}}), lev30, false},
        {"weekly VIP gift after a rise", rec(aid(Activities::VipWeekGift), nlohmann::json::object()), vipRose,
         true},
        {"weekly VIP gift without one", rec(aid(Activities::VipWeekGift), nlohmann::json::object()), lev30,
         false},
        {"pet bag: a claimable open entry",
         rec(aid(Activities::PetBagBigSell), {{"can_award", {0, 1}}, {"is_awards", {0, 0}}}), lev30, true},
        {"pet bag: claimable entry taken",
         rec(aid(Activities::PetBagBigSell), {{"can_award", {0, 1}}, {"is_awards", {0, 1}}}), lev30, false},
        {"pets and girls, texts",
         rec(aid(Activities::PetAndGirls), {{"can_award", "0|1"}, {"is_awarded", "0|0"}}), lev30, true},
        {"single-dog gift: no gift time configured",
         rec(aid(Activities::SINGLE_DOG), {{"is_reward", 0}}, 7, 0, RULE_NOW + RULE_DAY), lev30, false},
        {"level gifts: 30 reaches row 3", rec(aid(Activities::GROW_UP), {{"is_awards", "1|1|0|0|0"}}), lev30,
         true},
        {"level gifts: 14 reaches only claimed rows",
         rec(aid(Activities::GROW_UP), {{"is_awards", "1|0|0|0|0"}}), lev14, false},
        {"small month card due", rec(aid(Activities::SmallMonthCard), {{"step", 2}, {"is_awarded", 0}}),
         lev30, true},
        {"small month card not yet", rec(aid(Activities::SmallMonthCard), {{"step", 1}, {"is_awarded", 0}}),
         lev30, false},
        // The server-wide tiers (players 1, 3, 5, 10, 20, 50, 100 at VIP 0, 0, 1, 1, 2, 3, 4).
        {"server-wide charge: the players reach an open tier",
         rec(aid(Activities::ServerCharge), {{"player_num", 3}, {"is_awards", "1|0|0|0|0|0|0"}}), lev30,
         true},
        {"server-wide charge: one player short of the open tier",
         rec(aid(Activities::ServerCharge), {{"player_num", 2}, {"is_awards", "1|0|0|0|0|0|0"}}), lev30,
         false},
        {"server-wide charge: the tier's VIP level exactly",
         rec(aid(Activities::ServerCharge), {{"player_num", 50}, {"is_awards", "1|1|1|1|1|0|0"}}), vip3,
         true},
        {"server-wide charge: one VIP level short",
         rec(aid(Activities::ServerCharge), {{"player_num", 100}, {"is_awards", "1|1|1|1|1|0|0"}}), vip2,
         false},
        {"server-wide charge: the run's own stalls decide nothing",
         rec(aid(Activities::ServerCharge),
             {{"charge_count", 980}, {"is_awards", "1|0"}, {"setting_info", {{"stalls", {300, 980}}}}}),
         lev30, false},
        {"server-wide charge without a player count",
         rec(aid(Activities::ServerCharge), {{"can_award", 1}, {"is_awarded", 0}}), lev30, false},
        // The stone tiers (days 1, 2, 3 at 300, 980, 1980 charged and levels 10, 15, 20).
        {"stone feedback: the day's tier reached",
         rec(aid(Activities::StoneFeedback), {{"day_count", 2}, {"is_awards", "0|0|0"}}), charged980, true},
        {"stone feedback: the day's tier one crystal short",
         rec(aid(Activities::StoneFeedback), {{"day_count", 2}, {"is_awards", "0|0|0"}}), charged979, false},
        {"stone feedback: the day's tier above the level",
         rec(aid(Activities::StoneFeedback), {{"day_count", 2}, {"is_awards", "0|0|0"}}), charged980lev14,
         false},
        {"stone feedback: another day's tier does not count",
         rec(aid(Activities::StoneFeedback), {{"day_count", 3}, {"is_awards", "0|0|1"}}), charged980, false},
        {"stone feedback: only as many tiers as awards listed",
         rec(aid(Activities::StoneFeedback), {{"day_count", 3}, {"is_awards", "0|0"}}), rich, false},
        {"stone feedback without a day", rec(aid(Activities::StoneFeedback), {{"is_awards", "0|0|0"}}), rich,
         false},
        // The sakura tiers (300, 980, 1980, 3280, 6480).
        {"sakura charge: first tier exactly",
         rec(aid(Activities::SakuraCharge), {{"charge_count", 300}, {"is_awards", "0|0|0|0|0"}}), lev30,
         true},
        {"sakura charge: one short",
         rec(aid(Activities::SakuraCharge), {{"charge_count", 299}, {"is_awards", "0|0|0|0|0"}}), lev30,
         false},
        {"sakura charge: reached tier claimed",
         rec(aid(Activities::SakuraCharge), {{"charge_count", 979}, {"is_awards", "1|0|0|0|0"}}), lev30,
         false},
        {"fan page: the plain rule", rec(aid(Activities::FB), {{"can_award", 1}, {"is_awarded", 0}}), lev30,
         true},
        {"fan page: claimed", rec(aid(Activities::FB), {{"can_award", 1}, {"is_awarded", 1}}), lev30, false},
        {"fan page: fields absent", rec(aid(Activities::FB), nlohmann::json::object()), lev30, false},
        {"no details at all", rec(aid(Activities::FB)), lev30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Traced for the spending case: stalls 100 and 300 with awards "1|0" leave only the second
        // open, so a count of 300 is due and 299 is not, although 299 passes the first, claimed
        // stall.
        EXPECT_EQ(activityAwardDue(c.record, t, RULE_NOW, c.player), c.due);
    }
}

// Two tests are run on the same record because they disagree on purpose in several cases. A
// claimed seven-day login is gone for the model but keeps its tab; a personal period that is over
// is gone for the window but not for the model; and a timed activity leaves the model at its end
// while its tab stays for another day.
TEST(ActivityVanish, TheModelAndTheWindowDropWhatIsClaimedOrOverEachByItsOwnRule) {
    const AppTables& t = shippedAppTables();
    const long long level = aid(Activities::GROW_UP);
    // The window's answer has three values, where the model's is a plain yes or no. GONE_FOR_GOOD
    // is expected only for a timed activity a full day past its end: at 86399 seconds it is still
    // KEPT, at 86400 it is not.
    struct Case {
        const char* what;
        nlohmann::json record;
        bool model;
        WindowVanish window;
    } cases[] = {
        {"without end, every row claimed", rec(level, {{"is_awards", "1|1|1|1|1"}}), true,
         WindowVanish::GONE},
        {"without end, one row open", rec(level, {{"is_awards", "1|1|0|1|1"}}), false, WindowVanish::KEPT},
        {"without end, an empty row list has no open row", rec(level, {{"is_awards", ""}}), true,
         WindowVanish::GONE},
        {"single reward claimed", rec(1008, {{"is_awarded", 1}}), true, WindowVanish::GONE},
        {"the seven-day login keeps its tab once claimed",
         rec(aid(Activities::SevenLogin), {{"is_awarded", 1}}), true, WindowVanish::KEPT},
        {"a personal period over", rec(1008, {{"start_time", RULE_NOW - 10}, {"end_time", RULE_NOW}}), false,
         WindowVanish::GONE},
        {"a personal period running", rec(1008, {{"start_time", RULE_NOW - 10}, {"end_time", RULE_NOW + 1}}),
         false, WindowVanish::KEPT},
        {"timed, ending now", rec(1005, nullptr, 3, RULE_NOW - RULE_DAY, RULE_NOW), true, WindowVanish::KEPT},
        {"timed, ended 86399 s ago", rec(1005, nullptr, 3, RULE_NOW - 2 * RULE_DAY, RULE_NOW - 86399), true,
         WindowVanish::KEPT},
        {"timed, ended 86400 s ago", rec(1005, nullptr, 3, RULE_NOW - 2 * RULE_DAY, RULE_NOW - 86400), true,
         WindowVanish::GONE_FOR_GOOD},
        {"timed, running", rec(1005, nullptr, 3, RULE_NOW - 10, RULE_NOW + 10), false, WindowVanish::KEPT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An end equal to the clock already counts as over for a timed record here, so the model
        // drops it in that very second.
        EXPECT_EQ(activityGoneForModel(c.record, t, RULE_NOW), c.model);
        EXPECT_EQ(activityGoneForWindow(c.record, t, RULE_NOW, 30), c.window);
    }
    // The charged days of the daily charge keep it while a box they earned is open, whatever its end.
    const nlohmann::json daily =
        rec(aid(Activities::DailyCharge), {{"charge_str", {300, 0}}, {"award_str", {0, 0}}}, 7,
            RULE_NOW - 9 * RULE_DAY, RULE_NOW - 2 * RULE_DAY);
    // The run ended two days ago, which would normally remove it from both. Day one was charged
    // with 300 and its box is still 0 in award_str, so the reward outlives the end.
    EXPECT_FALSE(activityGoneForModel(daily, t, RULE_NOW));
    EXPECT_EQ(activityGoneForWindow(daily, t, RULE_NOW, 30), WindowVanish::KEPT);
    // A copy, so the record checked above stays as it was. With the first box taken, the second
    // box is open but its day was charged with 0; no earned box is left and the end counts again.
    nlohmann::json taken = daily;
    taken["details"]["award_str"] = {1, 0};
    EXPECT_TRUE(activityGoneForModel(taken, t, RULE_NOW));
}

// The open test looks at days first. Zero is closed even between start and end, a record without
// end follows is_open, and the three-day records are open whatever is_open or the clock says, so
// one that has not begun or is already over still gets a tab.
TEST(ActivityTabs, TheOpenTestAndTheTimeTag) {
    struct Case {
        const char* what;
        nlohmann::json record;
        bool open;
        const char* tag;
    } cases[] = {
        {"days 0", rec(1005, nullptr, 0, RULE_NOW - 10, RULE_NOW + 10), false, ""},
        {"without end, closed", rec(1008, nullptr, -1, 0, 0, 0), false, "red_tab"},
        {"without end, open", rec(1008, nullptr, -1, 0, 0, 1), true, "red_tab"},
        {"three days, closed, not begun", rec(1005, nullptr, 3, RULE_NOW + 10, RULE_NOW + 3 * RULE_DAY, 0),
         true, "blue_tab"},
        {"three days, running", rec(1005, nullptr, 3, RULE_NOW, RULE_NOW + 3 * RULE_DAY), true, "time_tab"},
        {"three days, at its end", rec(1005, nullptr, 3, RULE_NOW - 3 * RULE_DAY, RULE_NOW), true,
         "time_tab"},
        {"three days, over", rec(1005, nullptr, 3, RULE_NOW - 3 * RULE_DAY, RULE_NOW - 1), true, "gray_tab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ActivitiesWindow::checkIsOpen(c.record), c.open);
        // Start and end both belong to the running time: a start or an end equal to RULE_NOW gives
        // time_tab, and gray_tab begins one second after the end. A record without end has red_tab
        // even when it is closed.
        EXPECT_EQ(ActivitiesWindow::timeTag(c.record, RULE_NOW), c.tag);
    }
}

// Days are counted from the coming midnight and not from the present moment. A start one day after
// midnight gives 1 and one second later gives 2, which is the distance rounded up; an end two days
// and one second after midnight gives 3 in the same way.
TEST(ActivityTime, StartTextsFromTenInTheMorningAndTheInTimeTest) {
    // 10:00 of the server clock's day (UTC+8); the day ends 14 hours later.
    const long long ten = RULE_NOW + 2 * 3600;
    // The seconds already passed in the server's day. Together with the current time they fix the
    // next midnight, so the two have to describe the same moment: 10:00 here, with 14 hours left.
    const int seconds = 10 * 3600;
    const long long midnight = ten + 14 * 3600;
    struct Case {
        const char* what;
        long long start, end, days;
        const char* key;
        std::optional<long long> daysArg;
    } cases[] = {
        {"16:00 today", midnight - 8 * 3600, midnight + RULE_DAY, 3, "ACTIVITY_BEGIN_TODAY", std::nullopt},
        {"16:00 tomorrow", midnight + 16 * 3600, midnight + 3 * RULE_DAY, 3, "ACTIVITY_BEGIN_TOMORROW",
         std::nullopt},
        {"00:00 in two days", midnight + RULE_DAY, midnight + 3 * RULE_DAY, 3, "ACTIVITY_BEGIN_DAYS", 1},
        {"a second after that", midnight + RULE_DAY + 1, midnight + 3 * RULE_DAY, 3, "ACTIVITY_BEGIN_DAYS",
         2},
        {"ending now", ten - RULE_DAY, ten, 3, "ACTIVITY_FINISHED", std::nullopt},
        {"ending tonight", ten - RULE_DAY, midnight - 1, 3, "ACTIVITY_FINISH_TODAY", std::nullopt},
        {"ending in three days", ten - RULE_DAY, midnight + 2 * RULE_DAY + 1, 3, "ACTIVITY_FINISH_DAYS", 3},
        {"without end, whatever its times", ten + RULE_DAY, ten - RULE_DAY, -1, "FOREVER", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ActivityTimeText t = BaseActivity::createTimeTxt(c.start, c.end, c.days, ten, seconds);
        EXPECT_EQ(t.key, c.key);
        // Only the texts that carry a number of days are checked for their argument; for the
        // others the key alone is compared.
        if (c.daysArg) {
            ASSERT_TRUE(t.arg.has_value());
            EXPECT_EQ(std::get<long long>(*t.arg), *c.daysArg);
        }
    }
    // The in-time test includes both ends, so ten + 10 still passes, while the time text above
    // already says ACTIVITY_FINISHED when the end equals the clock. The two comparisons differ by
    // that one second.
    const nlohmann::json timed = rec(1005, nullptr, 3, ten - 10, ten + 10);
    EXPECT_TRUE(BaseActivity::checkTime(timed, ten - 10));
    EXPECT_TRUE(BaseActivity::checkTime(timed, ten + 10));
    EXPECT_FALSE(BaseActivity::checkTime(timed, ten + 11));
    // Zero days fails in the middle of the period, and the next line shows the opposite: without
    // end, a start still ten seconds away does not matter.
    EXPECT_FALSE(BaseActivity::checkTime(rec(1005, nullptr, 0, ten - 10, ten + 10), ten));
    EXPECT_TRUE(BaseActivity::checkTime(rec(1008, nullptr, -1, ten + 10, ten + 20), ten));
}

// One button goes through all the flags in turn, as on a page that is refreshed, so each call has
// to set the text, touch and look again and not rely on what the last one left. CLAIMED has to
// come after the loop, because it hides the button and the loop expects it visible.
TEST(ClaimButton, EachFlagSetsTextTouchAndLookAndOnlyClaimedHides) {
    ClaimButton b{engine::Button::create(), engine::Label::createWithTTF("", {}, 20), engine::Node::create()};
    struct Case {
        ClaimFlag flag;
        const char* key;
        bool enabled, bright;
    } cases[] = {
        {ClaimFlag::CAN_GET, "GET", true, true},
        {ClaimFlag::NOT_EARNED, "NOT_ENOUGH_ACTIVITY", false, false},
        {ClaimFlag::NOT_BEGUN, "NOT_BEGIN", false, false},
        {ClaimFlag::OVER, "OVER_DATA", false, false},
        {ClaimFlag::TO_CHARGE, "TO_CHARGE", true, false},
    };
    // Touch and look are separate settings: TO_CHARGE can be pressed although it is not drawn
    // bright, while the other flags set both alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        BaseActivity::setBtnGetState(static_cast<int>(c.flag), b);
        EXPECT_EQ(b.btnWords->getString(), c.key);  // no client: the key itself
        EXPECT_EQ(b.btn->isEnabled(), c.enabled);
        EXPECT_EQ(b.btn->isBright(), c.bright);
        EXPECT_TRUE(b.btn->isVisible());
        EXPECT_FALSE(b.yilingqu->isVisible());
    }
    BaseActivity::setBtnGetState(static_cast<int>(ClaimFlag::CLAIMED), b);
    EXPECT_EQ(b.btnWords->getString(), "ALREADY_GET");
    EXPECT_FALSE(b.btn->isVisible());
    EXPECT_TRUE(b.yilingqu->isVisible());
    // A later flag does not bring the button back.
    BaseActivity::setBtnGetState(static_cast<int>(ClaimFlag::NOT_EARNED), b);
    EXPECT_EQ(b.btnWords->getString(), "NOT_ENOUGH_ACTIVITY");
    // The text changes and yilingqu is hidden, but the button stays hidden. Code that wants a
    // claimed row to become claimable again must show the button itself or build the row anew.
    EXPECT_FALSE(b.btn->isVisible());
    EXPECT_FALSE(b.yilingqu->isVisible());
}

// The last two arguments are the cell width and the gap, so cells start 80 + 20 = 100 apart. Small
// tables made here replace the shipped ones, which keeps the expected ids and counts independent
// of game data.
TEST(GiftCells, CurrenciesFollowTheItemsOneCellAndOneGapApart) {
    FixtureTables fixture;
    fixture.add("gift", {"id", "items", "item_nums", "crystal", "mana"},
                {{"1", "0", "0", "100", "50"}, {"2", "40001001|40001002", "5|1", "", "30"}});
    fixture.add("item", {"id", "type"}, {{"40001001", "1"}, {"40001002", "1"}});
    // Has no rows: the item table is built with a translation table, but the cells are checked by
    // id, count and position and not by name.
    fixture.add("translation_zh_tw", {"name", "translation"}, {});
    AppTables tables;
    const TranslationTable translation(fixture.parser());
    tables.gift = std::make_unique<GiftTable>(fixture.parser());
    tables.item = std::make_unique<ItemTable>(fixture.parser(), translation);
    // Gift 1 has "0" for its items, which makes no cell, so the currencies start at x 0: crystal
    // as id -1 with 100, then mana as id -17 at x 100.
    const std::vector<GiftCell> currencies = giftCells(tables, 1, 80, 20);
    // A wrong size stops the test here, before the indexing below could read past the end of the
    // vector.
    ASSERT_EQ(currencies.size(), 2u);
    EXPECT_EQ(currencies[0].itemId, -1);
    EXPECT_EQ(currencies[0].count, 100);
    EXPECT_EQ(currencies[0].x, 0);
    EXPECT_EQ(currencies[1].itemId, -17);
    EXPECT_EQ(currencies[1].count, 50);
    EXPECT_EQ(currencies[1].x, 100);
    // Gift 2 pairs its two item ids with the counts 5 and 1 by position. The empty crystal field
    // makes no cell and leaves no hole, so mana follows the items directly at 2 * 100 = 200.
    const std::vector<GiftCell> items = giftCells(tables, 2, 80, 20);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].itemId, 40001002);
    EXPECT_EQ(items[1].count, 1);
    EXPECT_EQ(items[2].itemId, -17);
    EXPECT_EQ(items[2].x, 200);
    // An id without a row in the gift table gives an empty list.
    EXPECT_TRUE(giftCells(tables, 3, 80, 20).empty());
}

// The row rules are static and take the details, the row and its requirement as plain values, so
// they can be checked without building a page. They return the flag as an int, the form
// setBtnGetState takes.
TEST(LoginLevelRows, EachPageDecidesItsRowsFromItsDetails) {
    const int claimed = static_cast<int>(ClaimFlag::CLAIMED), get = static_cast<int>(ClaimFlag::CAN_GET),
              not_yet = static_cast<int>(ClaimFlag::NOT_EARNED);
    // The seven-day login on its third day.
    const nlohmann::json day3 = {{"can_award", 1}, {"day_count", 3}, {"is_awarded", 0}};
    std::vector<int> rows;
    // With day_count 3, rows below 3 are taken, row 3 can be claimed and rows above it have to
    // wait. Rows are numbered from 1.
    for (int r = 1; r <= 7; ++r) rows.push_back(Activity1002::rowFlag(day3, r));
    EXPECT_EQ(rows, (std::vector<int>{claimed, claimed, get, not_yet, not_yet, not_yet, not_yet}));
    EXPECT_EQ(Activity1002::rowFlag({{"can_award", 1}, {"day_count", 3}, {"is_awarded", 1}}, 3), claimed);
    // Without can_award even rows 1 and 2 are not shown as claimed, although the day count is past
    // them, so can_award is decided before the day is compared.
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(Activity1002::rowFlag({{"can_award", 0}, {"day_count", 3}, {"is_awarded", 0}}, r), not_yet)
            << r;

    // The level targets compare with the server's level, the level gifts with the player's.
    const nlohmann::json targets = {{"can_award", 1}, {"is_awarded", 0}, {"lev", 40}};
    EXPECT_EQ(Activity1003::rowFlag(targets, 40), get);
    EXPECT_EQ(Activity1003::rowFlag(targets, 41), not_yet);
    // One claim covers the whole page: is_awarded marks the row for level 37 as taken, because the
    // level targets give a single gift.
    EXPECT_EQ(Activity1003::rowFlag({{"can_award", 1}, {"is_awarded", 1}, {"lev", 40}}, 37), claimed);
    // The arguments after the details are the row, the level it asks for and the player's level.
    // Details without is_awards count as nothing claimed.
    EXPECT_EQ(Activity1004::rowFlag(nlohmann::json::object(), 2, 20, 20), get);
    EXPECT_EQ(Activity1004::rowFlag(nlohmann::json::object(), 2, 20, 19), not_yet);
    // Row 2 reads the second entry of "0|1|0"; claimed wins even though level 30 is well above the
    // 20 required.
    EXPECT_EQ(Activity1004::rowFlag({{"is_awards", "0|1|0"}}, 2, 20, 30), claimed);

    // The fan page's likes, exactly at a row's count and one short.
    EXPECT_EQ(Activity1008::rowFlag({{"fb_like_num", 1000}}, 1, 1000), get);
    EXPECT_EQ(Activity1008::rowFlag({{"fb_like_num", 999}}, 1, 1000), not_yet);
    EXPECT_EQ(Activity1008::rowFlag(nlohmann::json::object(), 1, 1000), not_yet);
    // A taken row stays claimed however many likes there are, and award_info is an array here
    // where the level gifts use text.
    EXPECT_EQ(Activity1008::rowFlag({{"fb_like_num", 5000}, {"award_info", {1, 0}}}, 1, 1000), claimed);

    // A press before the period's end, then after the one pick.
    EXPECT_STREQ(
        Activity1003::refusalToast(rec(1003, {{"end_time", RULE_NOW + 1}, {"is_awarded", 0}}), RULE_NOW),
        "ACTIVITY_SEVENDAYS_TIPS");
    // The period is over once its end equals the clock, so this press gets past the first check
    // and is refused only because the gift was already picked.
    EXPECT_STREQ(Activity1003::refusalToast(rec(1003, {{"end_time", RULE_NOW}, {"is_awarded", 1}}), RULE_NOW),
                 "ACTIVITY_SEVENDAYS_TIPS_2");
    // A null pointer means the press is not refused. Note the difference from the award rule
    // above, which holds the reward as not yet due in this same second.
    EXPECT_EQ(Activity1003::refusalToast(rec(1003, {{"end_time", RULE_NOW}, {"is_awarded", 0}}), RULE_NOW),
              nullptr);
}

// Entries are ordered by notice_id, highest first, so the given 3, 9, 5 comes out as 9, 5, 3.
TEST(BoardEntries, NewestNoticeFirstAndARefusalIsAnEmptyBoard) {
    const nlohmann::json answer = {{"list",
                                    {{{"notice_id", 3}, {"table_id", 3}},
                                     {{"notice_id", 9}, {"table_id", 9}},
                                     {{"notice_id", 5}, {"table_id", 5}}}}};
    std::vector<long long> ids;
    for (const nlohmann::json& e : ActivitiesWindow::boardEntries(answer)) ids.push_back(e["notice_id"]);
    EXPECT_EQ(ids, (std::vector<long long>{9, 5, 3}));
    // The answer may also be the bare array, without an object holding it under "list".
    EXPECT_EQ(ActivitiesWindow::boardEntries(nlohmann::json::array({{{"notice_id", 1}}})).size(), 1u);
    // An error_code decides before the list is looked at: the three notices are in the answer and
    // none is returned, so the caller handles a refusal like a board with no notices.
    EXPECT_TRUE(ActivitiesWindow::boardEntries({{"error_code", 20002}, {"list", answer["list"]}}).empty());
}

}  // namespace
}  // namespace ozu::test
