// The shipped world boss and rank board scripts against a development server: "dev" in the first
// boss's hours from the city's button through a fight and back (world_boss_screen_dev.json), before
// the boss comes out (world_boss_early_dev.json), at the rank function's level on its boards
// (rank_dev.json), and a new account below that level (rank_new.json). After each step the boss
// record of the player model equals the store.
#include <gtest/gtest.h>

#include "app/arena/windows/rank_window.h"
#include "app/arena/windows/world_boss_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/team/team_driver.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu::boss_script {
namespace {

// Epoch seconds: 1767225600 is midnight UTC, and taking off 8 hours gives 1767196800, the same
// midnight for a clock that runs at UTC+8.
constexpr long long DAY = 1767225600 - 8 * 3600;  // 2026-01-01 00:00 at UTC+8
// 45000 seconds into the day, which is 1767241800. The boss is out at this hour; an hour earlier,
// at 41400, it is not.
constexpr long long AT_1230 = DAY + 12 * 3600 + 1800;
constexpr long long AT_1130 = DAY + 11 * 3600 + 1800;

// A player without a damage row counts as 0, so a client that shows a score of 0 before the first
// fight still matches.
long long storedDamage(test::DevServerHost& server, long long player) {
    auto st = server.server().store().prepare(
        "SELECT damage FROM world_boss_damage WHERE player_id = ? AND boss_index = 1");
    st.bind(1, player);
    return st.step() ? st.integer(0) : 0;
}

// A missing row gives -1 and not 0, because 0 is the real value of a killed boss.
long long storedHp(test::DevServerHost& server) {
    auto st = server.server().store().prepare("SELECT hp FROM world_bosses WHERE boss_index = 1");
    return st.step() ? st.integer(0) : -1;
}

// The first boss's record of the client against the store, once it has one.
int compareBossWithStore(test::ClientDriver& driver, test::DevServerHost& server, long long player) {
    // Returns 1 when a comparison was made and 0 when the client has no record yet, as in the
    // steps before it has asked for the boss. The caller adds these up to know that something was
    // compared.
    auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    auto it = self->worldBossInfos_.find(1);
    if (it == self->worldBossInfos_.end() || !it->second.contains("rank_info")) return 0;
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // record without my_score reads as -1, which no stored damage equals.
    EXPECT_EQ(it->second["rank_info"].value("my_score", -1LL), storedDamage(server, player));
    EXPECT_EQ(it->second.value("hp", -1LL), storedHp(server));
    return 1;
}

TEST(WorldBossScript, DevFightsTheBossFromTheCityAndComesBackToItsNewDamageAndPlace) {
    test::DevServerHost server(AT_1230);
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    long long player = 0;
    int compared = 0;
    test::ShippedStepHooks hooks;
    hooks.serverClock = &server.clock();
    hooks.settled = [&](std::size_t, const nlohmann::json&) {
        // 0 means the id is not known yet. It is asked for again after each step until the login
        // has made the player known to the server.
        if (!player) player = server.playerId("dev");
        if (player) compared += compareBossWithStore(driver, server, player);
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "world_boss_screen_dev.json", hooks));
    // Without this check a run in which the boss record never reached the client would pass with
    // nothing compared.
    EXPECT_GT(compared, 0);
    EXPECT_GT(storedDamage(server, player), 0);
    auto* screen =
        dynamic_cast<WorldBossWindow*>(driver.context().windowManager().getWindow("world_boss").get());
    // Null covers both a window that is not there and one of another type, so the checks below can
    // use the pointer.
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->state(), WorldBossWindow::State::ON);
    EXPECT_TRUE(driver.context().windowManager().isWindowOpen("world_boss_rule"));
}

TEST(WorldBossScript, BeforeTheBossComesOutItsShadowAndCountdownShow) {
    test::DevServerHost server(AT_1130);
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    test::ShippedStepHooks hooks;
    hooks.serverClock = &server.clock();
    ASSERT_TRUE(test::runShippedSteps(driver, "world_boss_early_dev.json", hooks));
    auto* screen =
        dynamic_cast<WorldBossWindow*>(driver.context().windowManager().getWindow("world_boss").get());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->state(), WorldBossWindow::State::NOT_BEGIN);
    EXPECT_TRUE(driver.findNode("world_boss/shadow"));
}

TEST(RankScript, AtTheRankLevelDevSwitchesBetweenRealtimeCachedAndGuildBoards) {
    test::DevServerHost server;
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    {
        // A first client logs in and is destroyed at the end of the block, so the player can be
        // looked up and edited with no client running.
        test::ClientDriver first(options);
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(first.waitForScene("MainScene"));
        ASSERT_TRUE(first.waitForNetwork(600));
    }
    const long long player = team_test::playerOf(server, "dev");
    auto p = dev::DevPlayer::load(server.server().store(), player);
    ASSERT_TRUE(p);
    // Saved before the second client exists, so its login already meets the new level.
    p->set("lev", 55);
    p->save(server.server().store());
    test::ClientDriver driver(options);
    // Stays -1 if the script never taps the board, and then the last check of the test fails
    // instead of passing unseen.
    int requests = -1;
    test::ShippedStepHooks hooks;
    // The count is taken just before the tap and compared once the step has settled. Steps without
    // a tap yield a null value, which equals no name.
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        if (step.value("tap", nlohmann::json()) == "rank_window/board_10006")
            requests = server.server().received(mid::LOAD_ARENA_RANK);
    };
    hooks.settled = [&](std::size_t, const nlohmann::json& step) {
        // The kept board comes back without a request.
        if (step.value("tap", nlohmann::json()) == "rank_window/board_10006") {
            EXPECT_EQ(server.server().received(mid::LOAD_ARENA_RANK), requests);
        }
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "rank_dev.json", hooks));
    EXPECT_GE(requests, 2) << "the default board and the stars were fetched";
}

TEST(RankScript, ANewAccountBelowTheRankLevelIsToldWhenItOpens) {
    test::DevServerHost server;
    test::ClientDriver::Options options = team_test::newAccountPastTheGuide(server, "first_rank");
    // The helper returns options even when one of its own checks failed, so the test stops here
    // before it starts a client with them.
    if (testing::Test::HasFailure()) return;
    test::ClientDriver driver(options);
    ASSERT_TRUE(test::runShippedSteps(driver, "rank_new.json"));
    // The refusal is decided in the client: no board request reaches the server.
    EXPECT_EQ(server.server().received(mid::LOAD_ARENA_RANK), 0);
}

}  // namespace
}  // namespace ozu::boss_script
