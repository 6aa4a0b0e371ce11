// Team selection for the arena: the challenge opens only on a start the server allows, a refused
// fight keeps or closes the window by its code, and the defence is saved as the team stands.
#include <gtest/gtest.h>

#include "app/battle/world_admin.h"
#include "app/team/windows/select_team_window.h"
#include "arena_fixture.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// A front before the development server that refuses the arena's fight with a code of the test's.
class ArenaTeamTest : public ArenaFixture {
protected:
    ArenaTeamTest() {
        front.onPath("/api", [this](const FakeGameServer::Request& r) {
            if (r.mid == mid::ARENA_FIGHT && refusal) return FakeGameServer::json({{"error_code", refusal}});
            dev::DevServer::Reply reply = host.server().handle(r.payload);
            return FakeGameServer::json(reply.body, reply.status);
        });
    }
    void TearDown() override {
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
        ArenaFixture::TearDown();
    }
    std::string serverUrl() override { return front.url(); }
    std::shared_ptr<SelectTeamWindow> challenge(ExerciseWindow& screen) {
        screen.tapChoose(0);
        EXPECT_TRUE(driver->waitForWindow("select_team", 300));
        EXPECT_TRUE(driver->frames(45));
        return std::dynamic_pointer_cast<SelectTeamWindow>(windows().getWindow("select_team"));
    }
    // Five heroes: the team the arena remembers from the last challenge, or the strip's first five.
    void pickFive() {
        auto team = std::dynamic_pointer_cast<SelectTeamWindow>(windows().getWindow("select_team"));
        if (team && team->team().size() == 5) return;
        for (int k = 3; k <= 7; ++k) {
            ASSERT_TRUE(driver->tap("hero_list/mynode" + std::to_string(k)));
            ASSERT_TRUE(driver->frames(2));
        }
        ASSERT_TRUE(driver->frames(40));
    }

    FakeGameServer front;
    long long refusal = 0;
};

TEST_F(ArenaTeamTest, ARefusedStartOpensNoTeamSelection) {
    auto screen = openScreen();
    ASSERT_TRUE(screen);
    // The server holds a cool-down the screen has not heard of.
    edit({{"last_battle_time", context().serverTime().getServerTime().value_or(0)}});
    screen->tapChoose(0);
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(server.server().received(mid::ARENA_START_FIGHT), 1);
    EXPECT_FALSE(isOpen("select_team"));
    EXPECT_EQ(toastText(), server.server().tables().messageText(30021));
}

TEST_F(ArenaTeamTest, TheOpponentsDefenceStandsOnTheStripAndARefusedFightKeepsOrClosesTheWindow) {
    auto screen = openScreen();
    ASSERT_TRUE(screen);
    const nlohmann::json opponent = screen->response()["enemies"][0];
    struct Case {
        long long code;
        bool stays;
        std::string toast;
    } cases[] = {{31005, true, tr("CHANGE_SEAL_HERO_TIPS")}, {30003, false, tr("COMMON_ERROR")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        refusal = c.code;
        auto team = challenge(*screen);
        ASSERT_TRUE(team);
        EXPECT_EQ(team->require("recommand_team_container")->getChildren().size(),
                  opponent["defence_info"].size());
        pickFive();
        ASSERT_EQ(team->team().size(), 5u);
        windows().closeWindow("toast", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->tap("btn_start"));
        ASSERT_TRUE(driver->waitFor(Condition::window("toast"), 300));
        ASSERT_TRUE(driver->waitForNetwork(300));
        EXPECT_EQ(isOpen("select_team"), c.stays);
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_FALSE(WorldAdmin::running());
        windows().closeWindow("select_team", {}, {.skipAnimation = true});
    }
    EXPECT_EQ(stored()["left_times"], 5) << "no fight was fought";

    // Allowed: the crystals of the climb reach the screen and the report replays.
    refusal = 0;
    challenge(*screen);
    pickFive();
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(driver->waitForScene("ArenaBattleScene", 600));
    EXPECT_EQ(stored()["left_times"], 4);
    const long long best = stored()["best_rank"].get<long long>();
    EXPECT_EQ(screen->crystalAward, best < 150 ? arena().getRankReward(150, best) : 0);
}

TEST_F(ArenaTeamTest, TheDefenceIsSavedAsTheTeamStandsAndTheScreenRedraws) {
    auto screen = openScreen();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver->tap("exercise_window/adjust_btn"));
    ASSERT_TRUE(driver->waitForWindow("select_team", 300));
    ASSERT_TRUE(driver->frames(45));
    auto team = std::dynamic_pointer_cast<SelectTeamWindow>(windows().getWindow("select_team"));
    ASSERT_EQ(team->team().size(), 5u);
    ASSERT_TRUE(driver->tap("hero_list/mynode4"));
    ASSERT_TRUE(driver->frames(40));
    nlohmann::json kept = nlohmann::json::array();
    for (const HeroPtr& hero : team->team()) kept.push_back(hero->getHeroID());
    ASSERT_EQ(kept.size(), 4u);
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(driver->waitForWindow("alert", 60));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->waitFor(!Condition::window("select_team"), 300));
    EXPECT_EQ(stored()["defence_formation"], kept);
    EXPECT_EQ(arena().teamsInfo["defence_formation"], kept);
    EXPECT_EQ(nlohmann::json(screen->defenceTeam()), kept);
}

}  // namespace
}  // namespace ozu::test
