// The shipped peak arena script against a development server: the seeded veteran, raised to the
// arena's level with top coins waiting, plays it from its building (scripts/steps/peak_dev.json).
// Wherever the client stands between steps, its peak arena equals the store's.
#include <gtest/gtest.h>

#include "app/arena/models/peak_arena.h"
#include "app/arena/windows/sin_city_window.h"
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

// Runs a shipped step script on a real client against a development server and compares the
// client's peak model with the stored record as it goes. The store is edited first, then the
// client logs in, so its first state already contains the edit. A hook before each step takes
// snapshots at chosen moments, and a hook after each settled step makes the comparison and counts
// how often it really took place. The checks after the run look at what the whole script left in
// the store and at the requests the server received.
constexpr long long PLANTED_COINS = 12;

// Gives a null JSON when the player has no row, so callers test is_object() before reading fields.
nlohmann::json storedPeak(test::DevServerHost& server, long long player) {
    auto st = server.server().store().prepare("SELECT record FROM peak_players WHERE player_id = ?");
    st.bind(1, player);
    return st.step() ? nlohmann::json::parse(st.text(0)) : nullptr;
}

// The statement must have exactly one placeholder, for the player. -1 stands for no row at all and
// so cannot be taken for a count of 0.
long long peakCount(test::DevServerHost& server, const char* sql, long long player) {
    auto st = server.server().store().prepare(sql);
    st.bind(1, player);
    return st.step() ? st.integer(0) : -1;
}

// The client's peak arena against the store, once the model has taken a state.
int comparePeakWithStore(test::ClientDriver& driver, test::DevServerHost& server, long long player) {
    AppContext& c = driver.context();
    auto* peak = dynamic_cast<PeakArena*>(c.models().existing(ModelType::PEAK_ARENA));
    // Returns 0 when there is nothing to compare yet and 1 after a comparison, so the caller's sum
    // tells how many steps were really checked.
    if (!peak || !peak->teamsKnown()) return 0;
    const nlohmann::json kept = storedPeak(server, player);
    EXPECT_TRUE(kept.is_object());
    if (!kept.is_object()) return 0;
    EXPECT_EQ(peak->point, kept["score"].get<long long>());
    EXPECT_EQ(peak->leftTimes, kept["challenge_times"].get<long long>());
    EXPECT_EQ(peak->buyTimes, kept["buy_times"].get<long long>());
    EXPECT_EQ(peak->hourlyCoin, kept["hourly_coin"].get<long long>());
    // Teams are numbered from 1, matching the keys team1 onwards. JSON arrays compare element by
    // element, so the order of the heroes has to agree as well as the selection.
    for (int n = 1; n <= PeakArena::TEAM_COUNT; ++n) {
        nlohmann::json team = nlohmann::json::array();
        for (const HeroPtr& hero : peak->getTeam(n)) team.push_back(hero->getHeroID());
        EXPECT_EQ(team, kept["team" + std::to_string(n)]) << n;
    }
    auto* self = c.models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // Loaded afresh from the store on each call, so the crystals compared are those saved at this
    // step.
    auto p = dev::DevPlayer::load(server.server().store(), player);
    EXPECT_EQ(self->crystal, p->get("crystal"));
    return 1;
}

TEST(PeakScript, TheVeteranPlaysThePeakArenaFromItsBuildingWithTheModelInStepWithTheStore) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    ASSERT_GT(dev, 0);
    // The store edit of the docs: the opening level, and coins earned by the hour.
    {
        // The level and the planted record are written before the client exists. The block ends
        // the player object and the statement before the run begins.
        auto p = dev::DevPlayer::load(server.server().store(), dev);
        p->set("lev", 55);
        p->save(server.server().store());
        auto st = server.server().store().prepare("INSERT INTO peak_players(player_id, record) VALUES(?, ?)");
        st.bind(1, dev).bind(2, nlohmann::json{{"hourly_coin", PLANTED_COINS}}.dump());
        st.run();
    }
    // The baseline is read after the edit and before the login, so the final difference covers
    // everything the client's session did to the coins.
    const long long topCoins = dev::DevPlayer::load(server.server().store(), dev)->get("top_coin");
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    int compared = 0;
    nlohmann::json teamsBeforeSwap;
    test::ShippedStepHooks hooks;
    hooks.serverClock = &server.clock();
    bool opponentsShown = false;
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        // A step without a tap yields a null JSON, which equals no string. The snapshot is taken
        // before the tap is carried out and so holds the teams as they were ahead of the swap.
        if (step.value("tap", nlohmann::json()) == "defend_item_2/target_btn")
            teamsBeforeSwap = storedPeak(server, dev);
        // Back from the replay, the map the challenge drew again shows its new opponents.
        if (step.value("screenshot", "").ends_with("peak_after_challenge.png")) {
            auto screen = std::dynamic_pointer_cast<SinCityWindow>(
                driver.context().windowManager().getWindow("sin_city"));
            // Evaluated left to right, so a missing window or card gives false instead of a null
            // access. The flag also stays false if the script never reaches this screenshot.
            opponentsShown =
                screen && !screen->revealRunning() && screen->card(1) && !screen->cardMask(1)->isVisible();
        }
    };
    hooks.settled = [&](std::size_t, const nlohmann::json&) {
        compared += comparePeakWithStore(driver, server, dev);
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "peak_dev.json", hooks));
    // Without this the run could pass with each comparison skipped, since a skipped one reports no
    // failure.
    EXPECT_GT(compared, 10);
    EXPECT_TRUE(opponentsShown);

    const nlohmann::json kept = storedPeak(server, dev);
    ASSERT_TRUE(kept.is_object());
    // The two checks belong together: the 12 planted coins must have left the hourly store and
    // arrived once in the player's balance.
    EXPECT_EQ(kept["hourly_coin"], 0);
    EXPECT_EQ(dev::DevPlayer::load(server.server().store(), dev)->get("top_coin"), topCoins + PLANTED_COINS);
    ASSERT_TRUE(teamsBeforeSwap.is_object());
    EXPECT_EQ(kept["team1"], teamsBeforeSwap["team2"]) << "the swap traded teams 1 and 2";
    EXPECT_EQ(kept["team2"], teamsBeforeSwap["team1"]);
    EXPECT_EQ(kept["challenge_times"], 4);
    EXPECT_EQ(server.server().received(mid::PEAK_START_FIGHT), 1);
    EXPECT_EQ(server.server().received(mid::PEAK_REPORTS), 1) << "the detail fetched the fight's reports";
    EXPECT_EQ(peakCount(server, "SELECT COUNT(*) FROM arena_records WHERE player_id = ? AND kind = 2", dev),
              2)
        << "the seeded fight and the new one";
}

}  // namespace
}  // namespace ozu
