// The new-year boss details as the veteran reaches them from the hub: the rank line and its award,
// the day's challenges and their purchase, and the fight's checks in their order, each ending in
// its own toast until the team window opens in its new-year mode.
#include <gtest/gtest.h>

#include "app/activities/windows/new_year_details_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/player/player_fixture.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"

namespace ozu::test {
namespace {

constexpr long long DETAILS_FESTIVAL = 1016;

class NewYearDetailsWindowTest : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        festival(host.clock().now() - 60, host.clock().now() + 6 * 86400);
    }
    void festival(long long start, long long end) {
        host.server().scheduleActivity(DETAILS_FESTIVAL, start, end, 7, 1);
        context().dispatcher().dispatchEvent(Event(event::REFRESH_CHARGE_ACTIVITY));
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(client->frames(10));
    }
    void exec(const std::string& sql) { host.server().store().exec(sql); }
    // Today's challenges left and bought, as the store keeps them.
    void setToday(long long left, long long bought) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO new_year_days(player_id, day, fight_times, buy_times) VALUES(?, ?, ?, "
            "?)");
        st.bind(1, self().playerID.value_or(0))
            .bind(2, dev::DevRules::dayOf(host.clock().now()))
            .bind(3, left)
            .bind(4, bought);
        st.run();
    }
    long long storedToday(const char* column) {
        auto st = host.server().store().prepare(std::string("SELECT ") + column +
                                                " FROM new_year_days WHERE player_id = ?");
        st.bind(1, self().playerID.value_or(0));
        return st.step() ? st.integer(0) : -1;
    }
    std::shared_ptr<NewYearDetailsWindow> openDetails() {
        for (const char* w : {"new_year_details", "new_year_monster"})
            if (windows().isWindowOpen(w)) windows().closeWindow(w);
        EXPECT_TRUE(client->frames(5));
        EXPECT_TRUE(client->tap("main_building_main/new_year_monster_btn"));
        EXPECT_TRUE(client->waitForWindow("new_year_monster"));
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->frames(5));
        EXPECT_TRUE(client->tap("new_year_monster/battle_btn"));
        EXPECT_TRUE(client->waitForWindow("new_year_details"));
        EXPECT_TRUE(client->frames(10));
        return std::dynamic_pointer_cast<NewYearDetailsWindow>(windows().getWindow("new_year_details"));
    }
    // The fight's answer, as a toast; any earlier toast is put away first.
    std::string fightToast(NewYearDetailsWindow& details) {
        if (windows().isWindowOpen("toast")) windows().closeWindow("toast");
        EXPECT_TRUE(client->frames(2));
        details.tapFight();
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->frames(5));
        return toast();
    }
    std::string toast() {
        WindowPtr t = windows().getWindow("toast");
        return t ? t->openParams().value("message", "") : "";
    }
    std::string text(const char* node) { return label("new_year_details", node); }
};

TEST_F(NewYearDetailsWindowTest, TheRankLineShowsThePlaceAndItsAward) {
    auto details = openDetails();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->stage(), 1);
    EXPECT_EQ(text("rank_num"), tr("NOTIN_RANK"));
    EXPECT_EQ(text("score_num"), "0");
    EXPECT_FALSE(details->require("reward_icon")->isVisible());
    EXPECT_EQ(text("challenge_num"), "2/2");
    EXPECT_FALSE(details->require("buy_btn")->isVisible());
    EXPECT_EQ(text("rank_text"), tr("DAMAGE_RANK"));
    ASSERT_TRUE(client->screenshot("new_year_details"));

    // First with a best fight of 900: place 1's 700 of the event item.
    exec(
        "INSERT OR REPLACE INTO new_year_players(player_id, story_flag, day_count, damage, best_damage, "
        "cure, "
        "best_cure) VALUES(" +
        std::to_string(self().playerID.value_or(0)) + ", 0, 1, 900, 900, 0, 0)");
    details->onRestorShow();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(text("rank_num"), "1");
    EXPECT_EQ(text("score_num"), "900");
    EXPECT_TRUE(details->require("reward_icon")->isVisible());
    EXPECT_EQ(text("reward_num"), "x700");
}

TEST_F(NewYearDetailsWindowTest, TheFightChecksComeInTheirOrder) {
    auto details = openDetails();
    ASSERT_TRUE(details);
    // No challenge left today: the buy button shows and the fight says so.
    setToday(0, 0);
    details->onRestorShow();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_TRUE(details->require("buy_btn")->isVisible());
    EXPECT_EQ(text("challenge_num"), "0/2");
    EXPECT_EQ(fightToast(*details), tr("TIMES_USE_OUT"));

    // An undated run has ended by its own end time, whatever the challenges.
    exec("DELETE FROM activity_calendar WHERE activity_id = 1016");
    exec(
        "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(1016, 1, "
        "0, 0)");
    setToday(2, 0);
    details->onRestorShow();
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(fightToast(*details), tr("WORLD_BOSS_STATE_4"));

    // Day 4 with the damage boss fallen: still the damage boss, and neither fight nor purchase.
    festival(host.clock().now() - 3 * 86400 - 60, host.clock().now() + 3 * 86400);
    exec("INSERT OR REPLACE INTO new_year_bosses(boss_index, hp, total_hp) VALUES(1, 0, 100000000)");
    details = openDetails();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->stage(), 1);
    if (windows().isWindowOpen("toast")) windows().closeWindow("toast");
    details->tapBuy();
    EXPECT_EQ(toast(), tr("WORLD_BOSS_STATE_3"));
    EXPECT_EQ(fightToast(*details), tr("WORLD_BOSS_STATE_3"));

    // With the boss standing the team window opens in its new-year mode for stage 1.
    exec("UPDATE new_year_bosses SET hp = total_hp");
    details = openDetails();
    ASSERT_TRUE(details);
    details->tapFight();
    ASSERT_TRUE(client->waitForWindow("select_team", 300));
    const nlohmann::json& params = windows().getWindow("select_team")->openParams();
    EXPECT_EQ(params.value("type", 0), wire(SelectTeamType::NEW_YEAR_MONSTER));
    EXPECT_EQ(params.value("nowProgress", 0), 1);
    EXPECT_EQ(params.value("campaignID", 0LL), 91001);
}

TEST_F(NewYearDetailsWindowTest, AChallengeIsBoughtWithinTheVipAllowance) {
    // The client starts from the store's figures.
    store("vip", 0);
    store("crystal", 500);
    self().vip = 0;
    self().crystal = 500;
    setToday(0, 0);
    auto details = openDetails();
    ASSERT_TRUE(details);
    details->tapBuy();
    ASSERT_TRUE(client->frames(5));
    EXPECT_NE(alertText().find("20"), std::string::npos) << alertText();
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(toast(), tr("BUY_SUCCESS"));
    EXPECT_EQ(storedToday("fight_times"), 1);
    EXPECT_EQ(text("challenge_num"), "1/2");
    EXPECT_EQ(self().crystal, stored("crystal"));
    EXPECT_EQ(stored("crystal"), 480);
    // VIP 0 buys one a day.
    details->tapBuy();
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(alertText(), tr("WORLD_BOSS_LACK_VIP"));
    ASSERT_TRUE(answerAlert(false));
}

}  // namespace
}  // namespace ozu::test
