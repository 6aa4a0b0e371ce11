// The shipped city-life script (scripts/steps/citylife_dev.json) as the dev player with five
// zombies waiting: the zombie tap and the online reward's claim, each checked against the store.
#include <gtest/gtest.h>

#include "app/core/server_time.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "city_support.h"
#include "support/shipped_steps.h"

namespace ozu::test {
namespace {

constexpr long long CITYLIFE_FIRST_GIFT = 40001001;

// COALESCE turns the sum over no rows into 0, so a player without the item counts as holding none.
// The -1 marks a query that gave no row and cannot be mistaken for a count.
long long citylifeStoredPotions(DevServerHost& server, long long player) {
    auto st = server.server().store().prepare(
        "SELECT COALESCE(SUM(num), 0) FROM items WHERE player_id = ? AND item_id = ?");
    st.bind(1, player).bind(2, CITYLIFE_FIRST_GIFT);
    return st.step() ? st.integer(0) : -1;
}

// The type is checked first because a step's tap need not be a string; the target must then match
// in full.
bool citylifeStepTaps(const nlohmann::json& step, const char* target) {
    return step.contains("tap") && step["tap"].is_string() && step["tap"] == target;
}

TEST(CityLifeScript, TheZombieTapAndTheOnlineRewardLeaveTheClientInStepWithTheStore) {
    DevServerHost server;
    {
        // This first client is gone at the closing brace, so the zombie count is written between
        // the two logins and not under a running client.
        ClientDriver first(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(first));
    }
    // A fresh store has none waiting; the script taps the zombie of building 18.
    setPlayerField(server, "dev", "_zombie_num", 5);
    ClientDriver driver(loginAs(server, "dev"));

    bool zombieTapped = false, zombieChecked = false, claimed = false, claimChecked = false;
    ShippedStepHooks hooks;
    hooks.serverClock = &server.clock();
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        // Both flags stay set once their tap is seen, since the matching check may become possible
        // several steps later.
        zombieTapped = zombieTapped || citylifeStepTaps(step, "build_18/npc_7/touch_area");
        claimed = claimed || citylifeStepTaps(step, "laba");
    };
    hooks.settled = [&](std::size_t, const nlohmann::json& step) {
        auto* self = dynamic_cast<SelfPlayer*>(driver.context().models().existing(ModelType::SELF_PLAYER));
        auto stored = storedPlayer(server, "dev");
        // A failed assertion here leaves this hook call, not the whole test, and the checks below
        // are skipped for that step.
        ASSERT_TRUE(self && stored);
        // The counters change only once the reward has flown in.
        if (zombieTapped && !zombieChecked && !driver.findNode("main_top_right/fly_mana") &&
            !driver.findNode("main_top_right/fly_crystal")) {
            // One tap pays either mana or crystal, so the two daily counters must add up to one: 1
            // + 0 or 0 + 1. The sum keeps the test independent of which reward came.
            EXPECT_EQ(stored->get("_daily_mana_zombie") + stored->get("_daily_crystal_zombie"), 1);
            EXPECT_EQ(self->daily_mana_zombie, stored->get("_daily_mana_zombie"));
            EXPECT_EQ(self->daily_crystal_zombie, stored->get("_daily_crystal_zombie"));
            EXPECT_EQ(self->zombie_num, stored->get("_zombie_num"));
            EXPECT_EQ(self->last_refresh_time, stored->get("_zombie_refresh_time"));
            EXPECT_EQ(self->mana, stored->get("mana"));
            EXPECT_EQ(self->crystal, stored->get("crystal"));
            zombieChecked = true;
        }
        // The claim is compared at a step that carries a wait, so that the answer has had time to
        // reach the client.
        if (claimed && !claimChecked && step.contains("wait")) {
            EXPECT_EQ(stored->get("_online_gift_count"), 1);
            EXPECT_EQ(self->getBackpack()->getItemNumByID(CITYLIFE_FIRST_GIFT),
                      citylifeStoredPotions(server, stored->id()));
            claimChecked = true;
        }
    };
    ASSERT_TRUE(runShippedSteps(driver, "citylife_dev.json", hooks));
    // The comparisons sit behind conditions; without these two flags a run that reached neither
    // would still pass.
    EXPECT_TRUE(zombieChecked);
    EXPECT_TRUE(claimChecked);
    // Exactly one request of each kind may arrive, so a tap sent twice fails even if the totals
    // agree.
    EXPECT_EQ(server.server().received(mid::ZOMBIE_CLICK), 1);
    EXPECT_EQ(server.server().received(mid::GET_ONLINE_GIFT_AWARD), 1);
}

}  // namespace
}  // namespace ozu::test
