// The shipped shop script (scripts/steps/shop_dev.json) as the dev player holding some ammo: from
// the city's shop building through the ammo sale, a purchase, a paid refresh, the arena shop by
// its arrow and the list of shops. After every step the client's amounts and bag equal the store's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/driver/driver_script.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/team/team_driver.h"
#include "engine/render/texture.h"
#include "shop_fixture.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

// The test writes its starting rows into the store, plays the script's steps one by one through a
// client driver, and after a step reads the store back to compare it with the client. The rows go
// in before the driver starts, so the client meets them from its first login. A comparison needs
// an idle connection and the main scene; other steps pass without one, and a counter at the end
// proves that the bag was compared at least once. Both readers query the database directly and
// bypass the client's models.
long long storedField(test::DevServerHost& server, long long player, const char* field) {
    auto st = server.server().store().prepare(
        "SELECT json_extract(record, '$.' || ?) FROM players WHERE player_id = ?");
    // The field name is joined to the JSON path inside the query, so "mana" reads $.mana of the
    // record.
    st.bind(1, field).bind(2, player);
    return st.step() ? st.integer(0) : -1;
}

// Rows with a count of 0 are left out, so an item sold to the last piece equals one that was never
// held.
std::map<long long, long long> storedBag(test::DevServerHost& server, long long player) {
    std::map<long long, long long> out;
    auto st =
        server.server().store().prepare("SELECT item_id, num FROM items WHERE player_id = ? AND num > 0");
    st.bind(1, player);
    while (st.step()) out[st.integer(0)] = st.integer(1);
    return out;
}

TEST(ShopScript, SellsAmmoBuysRefreshesAndStepsToTheArenaShopWithTheStoreInStep) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    ASSERT_GT(dev, 0);
    // A veteran a little further on: the campaign stage that opens the general shop is passed.
    {
        auto st = server.server().store().prepare(
            "UPDATE players SET record = json_set(record, '$.normal_campaign_id', 200021) WHERE player_id = "
            "?");
        st.bind(1, dev);
        st.run();
    }
    // The upsert sets the count instead of adding to it, so the player holds exactly 3 and 5
    // whatever was there before.
    for (auto [item, num] : {std::pair{50001008LL, 3LL}, std::pair{50001010LL, 5LL}}) {
        auto st = server.server().store().prepare(
            "INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?) "
            "ON CONFLICT(player_id, item_id) DO UPDATE SET num = excluded.num");
        st.bind(1, dev).bind(2, item).bind(3, num);
        st.run();
    }
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);

    const char* shots = std::getenv("OZU_SCREENSHOT_DIR");
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : driver.sandbox().dir();
    nlohmann::json steps = nlohmann::json::parse(std::ifstream(team_test::kSteps / "shop_dev.json"));
    std::vector<std::filesystem::path> pictures;
    for (auto& step : steps) {
        if (!step.contains("screenshot")) continue;
        // Only the file name of the script's path is kept and put under the chosen directory, so
        // two steps naming the same file would share one picture.
        pictures.push_back(dir / std::filesystem::path(step["screenshot"].get<std::string>()).filename());
        step["screenshot"] = pictures.back().string();
    }

    ASSERT_TRUE(driver.start());
    auto self = [&driver] { return driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER); };
    int checked = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + steps[i].dump());
        std::string error;
        // Each step is wrapped in an array of its own and parsed as a whole script, which leaves
        // room for the checks between steps.
        const auto one = DriverScript::parse(nlohmann::json::array({steps[i]}).dump(), error);
        ASSERT_TRUE(one) << error;
        const StepResult result = one->run(driver.screen(), nullptr);
        ASSERT_TRUE(result) << result.message;
        // With a request under way the store may already be ahead of the client, and a comparison
        // would fail without cause.
        if (!driver.context().hasBackend() || driver.context().backend().liveRequests() > 0) continue;
        if (!driver.screen().holds(Condition::scene("MainScene"))) continue;
        for (const char* field : {"crystal", "mana", "arena_coin"})
            EXPECT_EQ(test::playerAmount(*self(), field), storedField(server, dev, field)) << field;
        if (Backpack* bag = self()->backpackLoaded_ ? self()->getBackpack() : nullptr) {
            std::map<long long, long long> client;
            // Entries are summed by item, since the store has one row per item while the client's
            // list could repeat an id.
            for (const auto& e : bag->getItems())
                if (e->itemNum > 0) client[e->itemID] += e->itemNum;
            EXPECT_EQ(client, storedBag(server, dev));
            ++checked;
        }
    }
    // Without this a run whose steps all skipped the bag comparison would still pass.
    EXPECT_GT(checked, 0);
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    EXPECT_EQ(server.server().received(mid::SELL_ITEMS), 1);
    EXPECT_EQ(server.server().received(mid::BUY_SHOP), 1);
    EXPECT_EQ(server.server().received(mid::REFRESH_SHOP), 1);
    EXPECT_EQ(storedBag(server, dev).count(50001008), 0u);
}

}  // namespace
}  // namespace ozu
