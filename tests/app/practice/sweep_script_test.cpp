// The shipped sweep scripts as "dev": stage 100001 swept once from the campaign map's passed stage
// (scripts/steps/sweep_dev.json), and the open challenge's first stage swept once from its own
// window (scripts/steps/predict_dev.json). Each spends one ticket, and the client's bag and energy
// equal the store's afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "../team/team_driver.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "devserver/dev_player.h"
#include "engine/render/texture.h"

namespace ozu {
namespace {

constexpr long long TICKET = 50001013;
// One sweep must leave 5 - 1 = 4. Starting above one also keeps the ticket's row above zero in
// both bags when they are compared.
constexpr long long TICKETS = 5;

class SweepScriptTest : public testing::Test {
protected:
    // Runs before a client exists, so the tickets are already in the store when the script's
    // driver starts. The replace sets the count to exactly five, whatever the player was seeded
    // with.
    void SetUp() override {
        dev = team_test::playerOf(host, "dev");
        ASSERT_GT(dev, 0);
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, dev).bind(2, TICKET).bind(3, TICKETS);
        st.run();
    }
    // Must be called before runAndCompare(), which starts the client; the stage then counts as
    // passed from the start.
    void threeStars(long long stage) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO stages(player_id, campaign_id, star, count, daily_limit, reset_count) "
            "VALUES(?, ?, 3, 1, -1, 0)");
        st.bind(1, dev).bind(2, stage);
        st.run();
    }
    long long storedTickets() {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, dev).bind(2, TICKET);
        return st.step() ? st.integer(0) : 0;
    }
    std::map<long long, long long> storedBag() {
        std::map<long long, long long> out;
        // Rows at zero are left out, as empty stacks are on the client's side, so a used-up item
        // cannot make the two maps differ.
        auto st =
            host.server().store().prepare("SELECT item_id, num FROM items WHERE player_id = ? AND num > 0");
        st.bind(1, dev);
        while (st.step()) out[st.integer(0)] = st.integer(1);
        return out;
    }
    // Loads the player anew at each call, so it reads the energy left after the sweep and not an
    // earlier copy.
    long long storedEnergy() { return dev::DevPlayer::load(host.server().store(), dev)->get("energy"); }
    // Runs the script from the city and checks what it spent against the store.
    void runAndCompare(const char* script) {
        auto driver = team_test::makeDriver(host);
        ASSERT_TRUE(driver->start());
        const auto pictures = team_test::runScript(*driver, script);
        ASSERT_FALSE(pictures.empty());
        // A picture counts only if it can be loaded again as a texture; a path alone does not show
        // that the script drew anything.
        for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;
        ASSERT_TRUE(driver->waitForNetwork(600));
        EXPECT_EQ(storedTickets(), TICKETS - 1);
        SelfPlayer* self = driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        std::map<long long, long long> bag;
        // Counts are added up, so an item held in several stacks compares as one total.
        for (const auto& e : self->getBackpack()->getItems())
            if (e->itemNum > 0) bag[e->itemID] += e->itemNum;
        // Comparing whole maps finds an item that is missing on either side as well as a wrong
        // count.
        EXPECT_EQ(bag, storedBag());
        EXPECT_EQ(self->getEnergy(), storedEnergy());
    }

    test::DevServerHost host;
    long long dev = 0;
};

TEST_F(SweepScriptTest, ThePassedCampaignStageSweepsFromTheMap) {
    threeStars(100001);
    runAndCompare("sweep_dev.json");
}

TEST_F(SweepScriptTest, TheOpenChallengeSweepsFromItsStageWindow) {
    // Which challenge is open is not fixed here, so the first stage of each of the three kinds is
    // passed: 16 * 1000 + 1 = 16001, and likewise for 17 and 18.
    for (long long stage : {16001, 17001, 18001}) threeStars(stage);
    // The level is saved before the driver starts, so the client logs in at level 40.
    auto p = dev::DevPlayer::load(host.server().store(), dev);
    p->set("lev", 40);
    p->save(host.server().store());
    runAndCompare("predict_dev.json");
}

}  // namespace
}  // namespace ozu
