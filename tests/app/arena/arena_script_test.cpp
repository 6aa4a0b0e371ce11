// The shipped arena scripts against a development server: the seeded veteran plays the arena from
// its building (scripts/steps/arena_dev.json), and a new account past the opening meets it at level
// 10 (arena_new.json). Wherever the client stands in the city between steps, its arena equals the
// store's.
#include <gtest/gtest.h>

#include "app/arena/models/arena.h"
#include "app/arena/windows/exercise_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/team/team_driver.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

nlohmann::json storedArena(test::DevServerHost& server, long long player) {
    auto st = server.server().store().prepare("SELECT record FROM arena_players WHERE player_id = ?");
    st.bind(1, player);
    return st.step() ? nlohmann::json::parse(st.text(0)) : nullptr;
}

long long storedRank(test::DevServerHost& server, long long player) {
    auto st = server.server().store().prepare("SELECT rank FROM arena_ranks WHERE player_id = ?");
    st.bind(1, player);
    return st.step() ? st.integer(0) : 0;
}

void setArena(test::DevServerHost& server, long long player, const char* key, nlohmann::json value) {
    nlohmann::json record = storedArena(server, player);
    ASSERT_TRUE(record.is_object());
    record[key] = std::move(value);
    auto st = server.server().store().prepare("UPDATE arena_players SET record = ? WHERE player_id = ?");
    st.bind(1, record.dump()).bind(2, player);
    st.run();
}

// The client's arena against the store, while the city's scene runs and the model has loaded.
int compareWithStore(test::ClientDriver& driver, test::DevServerHost& server, long long player) {
    AppContext& c = driver.context();
    if (!driver.screen().holds(Condition::scene("MainScene"))) return 0;
    auto* arena = dynamic_cast<Arena*>(c.models().existing(ModelType::ARENA));
    if (!arena || arena->rank == 0) return 0;
    const nlohmann::json kept = storedArena(server, player);
    EXPECT_TRUE(kept.is_object());
    if (!kept.is_object()) return 0;
    EXPECT_EQ(arena->rank, storedRank(server, player));
    EXPECT_EQ(arena->bestRank, kept["best_rank"].get<long long>());
    EXPECT_EQ(arena->leftTime, kept["left_times"].get<long long>());
    EXPECT_EQ(arena->buyNum, kept["buy_num"].get<long long>());
    EXPECT_EQ(arena->lastBattleTime, kept["last_battle_time"].get<long long>());
    // The defence a save changed shows on the screen before the model's next load.
    auto screen = std::dynamic_pointer_cast<ExerciseWindow>(c.windowManager().getWindow("exercise_window"));
    if (screen) {
        EXPECT_EQ(nlohmann::json(screen->defenceTeam()), kept["defence_formation"]);
    }
    auto* self = c.models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    EXPECT_EQ(self->crystal, dev::DevPlayer::load(server.server().store(), player)->get("crystal"));
    return 1;
}

TEST(ArenaScript, TheVeteranPlaysTheArenaFromItsBuildingWithTheModelInStepWithTheStore) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    ASSERT_GT(dev, 0);
    // One challenge left: the fight spends it and the purchase that follows is the day's last.
    setArena(server, dev, "left_times", 1);
    const long long best = storedArena(server, dev)["best_rank"].get<long long>();
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    int compared = 0;
    test::ShippedStepHooks hooks;
    hooks.serverClock = &server.clock();
    hooks.settled = [&](std::size_t, const nlohmann::json&) {
        compared += compareWithStore(driver, server, dev);
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "arena_dev.json", hooks));
    EXPECT_GT(compared, 10);

    const nlohmann::json kept = storedArena(server, dev);
    EXPECT_LT(kept["best_rank"].get<long long>(), best) << "the challenge was won";
    EXPECT_EQ(kept["left_times"], 5);
    EXPECT_EQ(kept["buy_num"], 1);
    EXPECT_EQ(kept["defence_formation"].size(), 4u);
    EXPECT_EQ(server.server().received(mid::ARENA_FIGHT), 1);
    EXPECT_EQ(server.server().received(mid::LOAD_ARENA_FIGHT_REPORT), 1)
        << "the data tap used the replay's report";
}

TEST(ArenaScript, ANewAccountAtLevelTenMeetsTheArenaWithItsIntroduction) {
    test::DevServerHost server;
    test::ClientDriver::Options options = team_test::newAccountPastTheGuide(server, "first_day");
    if (testing::Test::HasFailure()) return;
    const long long player = team_test::playerOf(server, "first_day");
    ASSERT_GT(player, 0);
    const long long lastPlace = storedRank(server, player);
    test::ClientDriver driver(options);
    int compared = 0;
    test::ShippedStepHooks hooks;
    hooks.serverClock = &server.clock();
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        // The store edit of the docs: the experience of level 10 while the player stands in the city.
        if (!step.value("paced", false)) return;
        auto p = dev::DevPlayer::load(server.server().store(), player);
        p->set("exp", server.server().rules().totalExp(9).value_or(0));
        p->save(server.server().store());
    };
    hooks.settled = [&](std::size_t, const nlohmann::json&) {
        compared += compareWithStore(driver, server, player);
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "arena_new.json", hooks));
    EXPECT_GT(compared, 0);
    EXPECT_EQ(storedRank(server, player), lastPlace) << "a new account stands last";
    EXPECT_TRUE(driver.findNode("exercise_window/hand_node"));
}

}  // namespace
}  // namespace ozu
