// Which activity buttons the city shows, and where.
#include <gtest/gtest.h>

#include "app/city/models/activity_rows.h"

namespace ozu::test {
namespace {

using Names = std::vector<std::string>;

// Details are left out altogether when none are given, because a record without details and one
// with empty details are treated differently: the first hides a lucky ring, the second shows it.
nlohmann::json rec(int isOpen, nlohmann::json details = nullptr) {
    nlohmann::json r = {{"is_open", isOpen}};
    if (!details.is_null()) r["details"] = details;
    return r;
}

TEST(ActivityRowsTest, FirstRowFollowsLevelBindingAndTheRecords) {
    // binded has three states: no value means not known yet and shows no binding button, just as
    // true does; only false shows it. The first store button goes by is_awarded being 0 and
    // appears even with is_open 0. A ring needs both details and a non-zero is_open, so 2 counts
    // as open too.
    struct Case {
        const char* what;
        long long level;
        std::optional<bool> binded;
        nlohmann::json answer;
        Names expected;
    } cases[] = {
        {"level 5, nothing loaded",
         5,
         std::nullopt,
         nlohmann::json::object(),
         {"rank_btn", "activity_btn", "invite_btn"}},
        {"level 6 signs in",
         6,
         std::nullopt,
         nlohmann::json::object(),
         {"rank_btn", "activity_btn", "sign_btn", "invite_btn"}},
        {"unbound account",
         5,
         false,
         nlohmann::json::object(),
         {"rank_btn", "activity_btn", "binding_btn", "invite_btn"}},
        {"bound account", 5, true, nlohmann::json::object(), {"rank_btn", "activity_btn", "invite_btn"}},
        {"first store award not taken",
         5,
         std::nullopt,
         {{"1001", rec(0, {{"is_awarded", 0}})}},
         {"rank_btn", "activity_btn", "first_btn", "invite_btn"}},
        {"first store award taken",
         5,
         std::nullopt,
         {{"1001", rec(1, {{"is_awarded", 1}})}},
         {"rank_btn", "activity_btn", "invite_btn"}},
        {"first store award without details",
         5,
         std::nullopt,
         {{"1001", rec(1)}},
         {"rank_btn", "activity_btn", "invite_btn"}},
        {"lucky rings: open with details, closed, open without details",
         5,
         std::nullopt,
         {{"1014", rec(1, nlohmann::json::object())}, {"1015", rec(0, nlohmann::json::object())}},
         {"rank_btn", "activity_btn", "invite_btn", "lucky_crystal_btn"}},
        {"second ring open",
         5,
         std::nullopt,
         {{"1014", rec(1)}, {"1015", rec(2, nlohmann::json::object())}},
         {"rank_btn", "activity_btn", "invite_btn", "lucky_crystal_2_btn"}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to a failure message, since all cases share the same check.
        SCOPED_TRACE(c.what);
        ActivityRowState s;
        s.level = c.level;
        s.binded = c.binded;
        s.answer = c.answer;
        // Whole lists are compared, so the order of the buttons counts too: sign, binding and
        // first store come before the invite button, and the rings after it.
        EXPECT_EQ(activity_rows::layout(s).first, c.expected);
    }
}

TEST(ActivityRowsTest, SecondRowNeedsEachRecordsOwnEntries) {
    // For the single offers a charge_count of 0 means still to be had and 1 means taken. Without
    // charge_info nothing is on offer, so an open record alone is not enough.
    const nlohmann::json notTaken = {{"charge_info", {{"charge_count", 0}}}};
    const nlohmann::json taken = {{"charge_info", {{"charge_count", 1}}}};
    // The boss depends on the flag alone and has no record. Christmas keeps a list of gifts and
    // shows while at least one has a count of 0, so counts 1 and 0 show it and a lone 1 does not.
    // The last case lists its records in another order than the buttons, which proves that the
    // slots decide the order.
    struct Case {
        const char* what;
        nlohmann::json answer;
        bool boss;
        Names expected;
    } cases[] = {
        {"nothing", nlohmann::json::object(), false, {}},
        {"boss in its show time", nlohmann::json::object(), true, {"world_boss_btn"}},
        {"one charge on offer", {{"1051", rec(1, notTaken)}}, false, {"one_charge_btn"}},
        {"one charge taken", {{"1051", rec(1, taken)}}, false, {}},
        {"one charge closed", {{"1051", rec(0, notTaken)}}, false, {}},
        {"one charge without charge info", {{"1051", rec(1, nlohmann::json::object())}}, false, {}},
        {"time-limited offer on offer", {{"1027", rec(1, notTaken)}}, false, {"time_limited_btn"}},
        {"time-limited offer bought", {{"1027", rec(1, taken)}}, false, {}},
        {"christmas with one gift left",
         {{"1050", rec(1, {{"charge_infos", {{{"charge_count", 1}}, {{"charge_count", 0}}}}})}},
         false,
         {"chrismas_activity_btn"}},
        {"christmas all bought", {{"1050", rec(1, {{"charge_infos", {{{"charge_count", 1}}}}})}}, false, {}},
        {"red packet and new-year monster open without details",
         {{"1020", rec(1)}, {"1016", rec(1)}},
         false,
         {"red_packet_btn", "new_year_monster_btn"}},
        {"all of them, in slot order",
         {{"1016", rec(1)}, {"1051", rec(1, notTaken)}, {"1027", rec(1, notTaken)}},
         true,
         {"world_boss_btn", "time_limited_btn", "one_charge_btn", "new_year_monster_btn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActivityRowState s;
        s.answer = c.answer;
        s.worldBossShowing = c.boss;
        EXPECT_EQ(activity_rows::layout(s).second, c.expected);
    }
}

TEST(ActivityRowsTest, HideAllShowsNoButtonAtAll) {
    ActivityRowState s;
    // Each value set below would bring up a button on its own: sign-in by level, binding, first
    // store, boss and red packet. The flag has to win over all of them, in both rows.
    s.hideAll = true;
    s.level = 30;
    s.binded = false;
    s.worldBossShowing = true;
    s.answer = {{"1001", rec(1, {{"is_awarded", 0}})}, {"1020", rec(1)}};
    ActivityRows rows = activity_rows::layout(s);
    EXPECT_TRUE(rows.first.empty());
    EXPECT_TRUE(rows.second.empty());
}

TEST(ActivityRowsTest, SlotsCloseUpFromTheRightOnAStripAsLongAsTheirButtons) {
    // Slots are 90 apart and counted from the right, the first one 45 left of the edge: x is -45 -
    // 90 × (slot - 1), so slot 3 lies at -45 - 180 = -225. The second row is 90 below the first,
    // at -60 instead of 30.
    EXPECT_EQ(activity_rows::slotPosition(1, 1), engine::Vec2(-45, 30));
    EXPECT_EQ(activity_rows::slotPosition(1, 3), engine::Vec2(-225, 30));
    EXPECT_EQ(activity_rows::slotPosition(2, 2), engine::Vec2(-135, -60));
    // Three buttons of 90 make 270, so the strip grows with the number of buttons shown while its
    // height stays fixed.
    EXPECT_EQ(activity_rows::stripSize(3), engine::Size(270, 86));
    // Both strips sit 3 above the y of their row's slots, 33 over 30 and -57 over -60. If a row is
    // moved, its slots and its strip have to move together.
    EXPECT_EQ(activity_rows::stripPosition(1), engine::Vec2(0, 33));
    EXPECT_EQ(activity_rows::stripPosition(2), engine::Vec2(0, -57));
}

}  // namespace
}  // namespace ozu::test
