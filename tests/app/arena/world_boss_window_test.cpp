// The world boss screen as "dev" meets it: the clock of the open period, the hit points, the award
// row of a place, the killed and ended marks, the start's and purchase's refusals in their order,
// and the end panel's rewards, mana note and statistics.
#include <gtest/gtest.h>

#include "app/arena/windows/world_boss_rule_window.h"
#include "app/arena/windows/world_boss_window.h"
#include "app/battle/windows/world_boss_end_window.h"
#include "app/core/text_format.h"
#include "app/tables/app_tables.h"
#include "app/tables/world_boss_tables.h"
#include "arena_fixture.h"

namespace ozu::test::boss_screen {
namespace {

// Midnight at UTC+8 in epoch seconds, 1767196800; the two times below add 41400 and 45000 seconds
// to it.
constexpr long long DAY = 1767225600 - 8 * 3600;  // 2026-01-01 00:00 at UTC+8
constexpr long long AT_1130 = DAY + 11 * 3600 + 1800;
constexpr long long AT_1230 = DAY + 12 * 3600 + 1800;

using State = WorldBossWindow::State;

// Times are seconds of the day, 12:00 to 14:00. Both ends belong to the open period: 43200 and
// 50400 are still ON, and 50401 is the first second of END. At 41400 the start is 1800 seconds
// away, hence "00:30:00". The countdown is empty from the start on, and stop turns true once the
// period has ended.
TEST(WorldBossRules, TheClockFollowsTheOpenPeriod) {
    const long long start = 43200, end = 50400;
    struct Case {
        long long now;
        State state;
        bool out;
        const char* countdown;
        bool stop;
    } cases[] = {
        {11 * 3600 + 1800, State::NOT_BEGIN, false, "00:30:00", false},
        {start - 1, State::NOT_BEGIN, false, "00:00:01", false},
        {start, State::ON, true, "", false},
        {end, State::ON, true, "", false},
        {end + 1, State::END, false, "", true},
    };
    for (const Case& c : cases) {
        const WorldBossWindow::Clock clock = WorldBossWindow::clockAt(c.now, start, end);
        EXPECT_EQ(clock.state, c.state) << c.now;
        EXPECT_EQ(clock.out, c.out) << c.now;
        EXPECT_EQ(clock.countdown, c.countdown) << c.now;
        EXPECT_EQ(clock.stop, c.stop) << c.now;
    }
}

// One point of 1000000 is 0.0001 percent yet reads as 1, so a living boss does not look dead; 0 is
// kept for no hit points. A total that is 0 or absent also gives 0, without a division.
TEST(WorldBossRules, TheHitPointsNeverDivideByNothing) {
    const std::pair<nlohmann::json, long long> cases[] = {
        {{{"hp", 1}, {"total_hp", 1000000}}, 1},
        {{{"hp", 1000000}, {"total_hp", 1000000}}, 100},
        {{{"hp", 0}, {"total_hp", 1000000}}, 0},
        {{{"hp", 500}, {"total_hp", 0}}, 0},
        {{{"hp", 500}}, 0},
    };
    for (const auto& [record, percent] : cases)
        EXPECT_EQ(WorldBossWindow::hpPercent(record), percent) << record.dump();
}

// Puts the server at a chosen hour and loads the boss records into the player model before each
// test, so the windows opened by the tests find them there.
class WorldBossScreenTest : public ArenaFixture {
protected:
    void SetUp() override {
        // Set before the base set-up, so all that it does with the server already happens at this
        // hour.
        host.clock().set(startAt());
        ArenaFixture::SetUp();
        // A failed ASSERT leaves only the function it stands in. Without this return the load
        // below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        loadBosses();
    }
    // Overridden by the fixture for the hour before the boss comes out. The call comes from SetUp
    // and not from a constructor, so the override is the one that runs.
    virtual long long startAt() const { return AT_1230; }
    void loadBosses() {
        bool done = false;
        // The flag shows that the answer's callback ran, and not merely that the network fell
        // quiet.
        self->getWorldBossInfo([&] { done = true; });
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_TRUE(done);
    }
    // View 1 is the main view and 2 the detail view. An open screen is closed first, so that the
    // new parameters get a new window. The result is null if the window did not come up; the
    // callers check it.
    std::shared_ptr<WorldBossWindow> open(int view = 1) {
        windows().closeWindow("world_boss", {}, {.skipAnimation = true});
        windows().openWindow("world_boss", {{"index", 1}, {"initial_window_state", view}});
        EXPECT_TRUE(driver->waitForWindow("world_boss", 120));
        EXPECT_TRUE(driver->frames(3));
        return std::dynamic_pointer_cast<WorldBossWindow>(windows().getWindow("world_boss"));
    }
    // Writes the store directly and then fetches the record again, because the client would
    // otherwise keep the old hit points. Call it before the screen is opened.
    void setBossHp(long long hp) {
        auto st = store().prepare("UPDATE world_bosses SET hp = ? WHERE boss_index = 1");
        st.bind(1, hp);
        st.run();
        loadBosses();
    }
    // Clears what the last tap brought up, so that the next reading of a toast or alert cannot
    // find the old text. The boss screen itself stays open.
    void closePopups() {
        for (const char* name : {"alert", "toast", "select_team"})
            if (isOpen(name)) windows().closeWindow(name, {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(2));
    }
    // Gives the first line of the message. With no alert, or a message of another shape, it
    // returns a readable substitute, so a failed comparison prints what was found.
    std::string alertText() {
        WindowPtr alert = windows().getWindow("alert");
        if (!alert) return "(no alert)";
        // value() returns a copy, and the const reference keeps that copy alive to the end of the
        // function.
        const nlohmann::json& lines = alert->openParams().value("message", nlohmann::json::array());
        return lines.is_array() && !lines.empty() ? lines[0].get<std::string>() : lines.dump();
    }
};

// A row's range is the last place it covers. Place 11 lies past the rows that end sooner and falls
// into the one ending at 20; 1000 still fits its own row, while 1001 moves on to the one ending at
// 99999.
TEST_F(WorldBossScreenTest, APlaceEarnsTheFirstRowWhoseRangeReachesIt) {
    const WorldBossAwardTable& table = *context().tables().worldBossAward;
    const std::pair<long long, double> cases[] = {{1, 1}, {11, 20}, {1000, 1000}, {1001, 99999}};
    for (auto [place, range] : cases) {
        const auto row = WorldBossWindow::awardRowOf(table, place);
        ASSERT_TRUE(row) << place;
        EXPECT_EQ(table.range(*row).value_or(0), range) << place;
    }
    EXPECT_EQ(table.dailyCoin(*WorldBossWindow::awardRowOf(table, 11)), 590);
}

TEST_F(WorldBossScreenTest, InTheOpenPeriodTheFigureShowsAndThePurchaseFollowsVipAndCrystals) {
    setPlayer("vip", 0);
    // One crystal short of the price. The question about the price comes all the same, and the
    // lack of crystals is told after "yes".
    setPlayer("crystal", 49);
    reload();
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->state(), State::ON);
    EXPECT_FALSE(shown(*w, "shadow"));
    EXPECT_FALSE(shown(*w, "countdown"));
    EXPECT_EQ(text(*w, "hp_percent"), "100%");
    EXPECT_TRUE(w->timerRunning());
    // 49 crystals against the first purchase's 50.
    w->tapBuy();
    EXPECT_EQ(alertText(), formatText(tr("WORLD_BOSS_BUY_TIMES_TIPS"), 50LL));
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(alertText(), tr("ZUANSHI_ABSENCE"));
    closePopups();
    setPlayer("crystal", 50);
    // The screen stays open over the reload, so the next tap must work with the new 50 crystals.
    reload();
    w->tapBuy();
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForNetwork(300));
    // A purchase that never reached the record reads as -1 and not as 0.
    EXPECT_EQ(self->worldBossInfos_[1].value("buy_times", -1LL), 1);
    closePopups();
    // VIP 0 allows one purchase.
    w->tapBuy();
    // The refusal for VIP stands in place of the question about the price, so it is checked before
    // the player is asked to pay.
    EXPECT_EQ(alertText(), tr("WORLD_BOSS_LACK_VIP"));
    closePopups();
}

TEST_F(WorldBossScreenTest, AKilledBossShowsItsMarkAndRefusesTheStartFirst) {
    // The hour is still 12:30, inside the open period, so the refusals below come from the hit
    // points and not from the clock.
    setBossHp(0);
    auto w = open(2);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->killed());
    EXPECT_TRUE(shown(*w, "killed_mark"));
    EXPECT_FALSE(shown(*w, "ended_mark"));
    EXPECT_EQ(text(*w, "hp_percent"), "0%");
    w->tapStart();
    EXPECT_EQ(toastText(), tr("WORLD_BOSS_STATE_3"));
    EXPECT_FALSE(isOpen("select_team"));
    // Both taps give the same text. The first toast has to go, or the second check could pass on
    // it.
    closePopups();
    w->tapBuy();
    EXPECT_EQ(toastText(), tr("WORLD_BOSS_STATE_3"));
}

// A player who has not fought yet has no place, no damage and all 10 challenges, and the purchase
// button stays hidden.
TEST_F(WorldBossScreenTest, TheDetailViewShowsTheFiguresAndTheStartOpensTeamSelection) {
    auto w = open(2);
    ASSERT_TRUE(w);
    EXPECT_TRUE(shown(*w, "detail_view"));
    EXPECT_FALSE(shown(*w, "main_view"));
    EXPECT_EQ(text(*w, "rank_num"), tr("NOTIN_RANK"));
    EXPECT_EQ(text(*w, "harm_num"), "0");
    EXPECT_EQ(text(*w, "challenge_num"), "10/10");
    EXPECT_FALSE(shown(*w, "buy_btn"));
    w->tapStart();
    ASSERT_TRUE(driver->waitForWindow("select_team", 300));
    closePopups();
    // Closing works in two stages: from the detail view the first tap returns to the main view,
    // and the second closes the window.
    w->tapClose();
    EXPECT_EQ(w->view(), WorldBossWindow::View::MAIN);
    EXPECT_TRUE(isOpen("world_boss"));
    w->tapClose();
    ASSERT_TRUE(driver->frames(5));
    EXPECT_FALSE(isOpen("world_boss"));
}

// award_1 shows when the award holds mana and award_2 when it holds boss coins. The note depends
// on the day's mana alone: at 499999 it is hidden, at 500000 it shows, even if this fight gave no
// mana.
TEST_F(WorldBossScreenTest, TheEndPanelShowsItsRewardsAndTheManaNoteAtTheLimit) {
    struct Case {
        const char* what;
        nlohmann::json award;
        long long dailyMana;
        bool normal, second, note;
    } cases[] = {
        {"boss coins only", {{{"item", "world_boss_coin"}, {"num", 10}}}, 0, false, true, false},
        {"both, one below the limit",
         {{{"item", "mana"}, {"num", 5}}, {{"item", "world_boss_coin"}, {"num", 10}}},
         499999,
         true,
         true,
         false},
        {"at the limit", {{{"item", "world_boss_coin"}, {"num", 10}}}, 500000, false, true, true},
    };
    // Each case closes the panel of the one before, so the checks read a window built from the
    // case's own parameters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows().closeWindow("world_boss_end", {}, {.skipAnimation = true});
        // self_info is keyed by the boss index as a string: "1" goes with boss_index 1. The 7
        // challenges in it come out as "7/10", and my_rank as the place.
        windows().openWindow("world_boss_end", {{"damage", 1234},
                                                {"award", c.award},
                                                {"boss_info", {{"boss_index", 1}}},
                                                {"self_info",
                                                 {{"1",
                                                   {{"challenge_times", 7},
                                                    {"daily_mana_coin", c.dailyMana},
                                                    {"rank_info", {{"my_score", 5000}, {"my_rank", 3}}}}}}}});
        ASSERT_TRUE(driver->waitForWindow("world_boss_end", 120));
        ASSERT_TRUE(driver->frames(10));
        auto w = std::dynamic_pointer_cast<WorldBossEndWindow>(windows().getWindow("world_boss_end"));
        ASSERT_TRUE(w);
        EXPECT_EQ(shown(*w, "award_1"), c.normal);
        EXPECT_EQ(shown(*w, "award_2"), c.second);
        EXPECT_EQ(shown(*w, "mana_note"), c.note);
        EXPECT_FALSE(shown(*w, "target_area")) << "no target was sent";
        EXPECT_FALSE(driver->expect(Condition::visible("world_boss_end/target_label")))
            << "no heading over an empty block";
        EXPECT_EQ(text(*w, "harm_text"), context().translate("THIS_TURN_HARM", true) + "1234");
        EXPECT_EQ(text(*w, "challenge_text"), context().translate("WORLD_BOSS_END_DESC_4", true) + "7/10");
        EXPECT_EQ(text(*w, "rank_num"), "3");
    }
    // With a target the heading stands over it.
    windows().closeWindow("world_boss_end", {}, {.skipAnimation = true});
    // Only the damage and the target are handed in; the heading and the target's rank must show
    // without an award or the player's own record.
    windows().openWindow("world_boss_end",
                         {{"damage", 1}, {"rank_tips", {{"player_name", "x"}, {"rank", 2}}}});
    ASSERT_TRUE(driver->waitForWindow("world_boss_end", 120));
    ASSERT_TRUE(driver->frames(10));
    EXPECT_TRUE(driver->expect(Condition::visible("world_boss_end/target_label")));
    EXPECT_TRUE(driver->expect(Condition::visible("world_boss_end/his_rank")));
    windows().closeWindow("world_boss_end", {}, {.skipAnimation = true});
}

// Labels handed in replace the window's own two and are not added to them: three given make three,
// not five.
TEST_F(WorldBossScreenTest, TheRulesShowTheirOwnTwoLabelsOrExactlyTheOnesHandedIn) {
    windows().openWindow("world_boss_rule");
    ASSERT_TRUE(driver->waitForWindow("world_boss_rule", 120));
    auto w = std::dynamic_pointer_cast<WorldBossRuleWindow>(windows().getWindow("world_boss_rule"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->labels().size(), 2u);
    EXPECT_EQ(w->labels()[0]->getString(), tr("WORLD_BOSS_RULE_TITLE"));
    EXPECT_EQ(w->labels()[1]->getString(), tr("WORLD_BOSS_RULE_TEXT"));
    windows().closeWindow("world_boss_rule", {}, {.skipAnimation = true});
    windows().openWindow("world_boss_rule",
                         {{"labels", {{{"text", "NIANSHOU_RULE_TIPS"}}, {{"text", "a"}}, {{"text", "b"}}}}});
    ASSERT_TRUE(driver->waitForWindow("world_boss_rule", 120));
    w = std::dynamic_pointer_cast<WorldBossRuleWindow>(windows().getWindow("world_boss_rule"));
    ASSERT_EQ(w->labels().size(), 3u);
    // A text that is no known key comes out as it was given, and the order of the labels is kept.
    EXPECT_EQ(w->labels()[2]->getString(), "b");
}

// Same fixture, with the server at 11:30, half an hour before the period starts.
class WorldBossBeforeItOpensTest : public WorldBossScreenTest {
protected:
    long long startAt() const override { return AT_1130; }
};

TEST_F(WorldBossBeforeItOpensTest, TheShadowAndCountdownShowAndNothingStarts) {
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->state(), State::NOT_BEGIN);
    EXPECT_TRUE(shown(*w, "shadow"));
    EXPECT_TRUE(shown(*w, "arrival_text"));
    EXPECT_FALSE(shown(*w, "boss_node"));
    EXPECT_EQ(text(*w, "countdown").substr(0, 5), "00:30");
    w->tapStart();
    EXPECT_EQ(toastText(), tr("WORLD_BOSS_STATE_1"));
    // The purchase is refused with the same text as the start, so the first toast is closed before
    // the second tap.
    closePopups();
    w->tapBuy();
    EXPECT_EQ(toastText(), tr("WORLD_BOSS_STATE_1"));
}

}  // namespace
}  // namespace ozu::test::boss_screen
