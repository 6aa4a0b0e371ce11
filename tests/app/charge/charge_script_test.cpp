// The shipped charge script (scripts/steps/charge_dev.json) as the dev player: the first charge
// booked by the operator and claimed, one and five lucky-ring draws on fixed draws, and the first
// box. After each award closes the client's purse and heroes equal the store's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "app/core/server_time.h"
#include "app/model/hero.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/fixed_random.h"
#include "support/shipped_steps.h"

namespace ozu::test {
namespace {

constexpr long long SCRIPT_BOOKED_PACK = 80001003;
constexpr long long SCRIPT_LUCKY_RING = 1014;
// Each draw takes two: the lucky value's chance (0.5 is far above it), then the cell among the
// thirteen others (0.3 a sniper round, 0.0 the first of them, a hero the dev player lacks).
const std::deque<double> RING_ONE_DRAW_PICKS{0.5, 0.3};
const std::deque<double> RING_FIVE_DRAW_PICKS{0.5, 0.3, 0.5, 0.0, 0.5, 0.3, 0.5, 0.3, 0.5, 0.3};

long long chargeScriptPlayer(DevServerHost& server) {
    auto st = server.server().store().prepare("SELECT player_id FROM accounts WHERE sid = 'dev'");
    return st.step() ? st.integer(0) : 0;
}

std::set<long long> chargeScriptHeroes(DevServerHost& server, long long player) {
    std::set<long long> out;
    auto st = server.server().store().prepare("SELECT table_id FROM heroes WHERE player_id = ?");
    st.bind(1, player);
    while (st.step()) out.insert(st.integer(0));
    return out;
}

bool chargeScriptTaps(const nlohmann::json& step, const char* target) {
    return step.contains("tap") && step["tap"].is_string() && step["tap"] == target;
}

TEST(ChargeScript, TheChargeAndTheRingDrawsLeaveTheClientInStepWithTheStore) {
    DevServerHost server;
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    {
        ClientDriver first(options);
        ASSERT_TRUE(first.startInCity());
    }
    // What the script asks of the store: no charge yet, the lucky ring open.
    const long long player = chargeScriptPlayer(server);
    auto stored = dev::DevPlayer::load(server.server().store(), player);
    ASSERT_TRUE(stored);
    stored->set("charge", 0);
    stored->save(server.server().store());
    const long long now = server.clock().now();
    auto open = server.server().store().prepare(
        "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(?, 1, ?, "
        "?)");
    open.bind(1, SCRIPT_LUCKY_RING).bind(2, now - 100).bind(3, now + 3 * 86400);
    open.run();
    ClientDriver driver(options);

    int booked = 0, compared = 0;
    std::size_t heroesBeforeDraws = 0;
    ShippedStepHooks hooks;
    hooks.serverClock = &server.clock();
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        // The operator's part: the pack is paid while the first-charge page stands open.
        if (step.contains("wait") && step["wait"].contains("text") && step.value("paced", false) && !booked++)
            server.server().bookCharge(player, SCRIPT_BOOKED_PACK);
        if (chargeScriptTaps(step, "lucky_crystal/once_btn")) {
            heroesBeforeDraws = chargeScriptHeroes(server, player).size();
            server.server().setRandom(std::make_shared<FixedRandom>(RING_ONE_DRAW_PICKS));
        }
        if (chargeScriptTaps(step, "lucky_crystal/five_btn")) {
            // The single draw brought no hero.
            EXPECT_EQ(chargeScriptHeroes(server, player).size(), heroesBeforeDraws);
            server.server().setRandom(std::make_shared<FixedRandom>(RING_FIVE_DRAW_PICKS));
        }
    };
    hooks.settled = [&](std::size_t, const nlohmann::json& step) {
        const bool closed = step.contains("wait") && step["wait"].contains("not") &&
                            step["wait"]["not"].value("window", "") == "award";
        if (!closed) return;
        auto* self = dynamic_cast<SelfPlayer*>(driver.context().models().existing(ModelType::SELF_PLAYER));
        ASSERT_TRUE(self && self->getHeros());
        auto kept = dev::DevPlayer::load(server.server().store(), player);
        ASSERT_TRUE(kept);
        EXPECT_EQ(self->crystal, kept->get("crystal"));
        EXPECT_EQ(self->mana, kept->get("mana"));
        std::set<long long> held;
        for (const auto& hero : *self->getHeros()) held.insert(hero->getTableID());
        EXPECT_EQ(held, chargeScriptHeroes(server, player));
        ++compared;
    };
    ASSERT_TRUE(runShippedSteps(driver, "charge_dev.json", hooks));
    EXPECT_EQ(booked, 1);
    EXPECT_GT(compared, 0);
    EXPECT_EQ(chargeScriptHeroes(server, player).size(), heroesBeforeDraws + 1);
    EXPECT_EQ(server.server().received(mid::LUCKY_CRYSTAL_DRAW), 2);
    EXPECT_EQ(server.server().received(mid::LUCKY_CRYSTAL_AWARD), 1);
}

}  // namespace
}  // namespace ozu::test
