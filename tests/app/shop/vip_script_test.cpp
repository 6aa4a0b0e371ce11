// The shipped VIP and golden-hand script (scripts/steps/vip_golden_hand_dev.json) as the dev
// player: from the city's mission book to the VIP window, a paid charge booked by the operator's
// POST /charge while the script waits on the level, then the golden hand once and a run of three.
// After every step the client's amounts equal the store's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/driver/driver_script.h"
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

constexpr long long PACK_6000 = 80001002;

long long stored(test::DevServerHost& server, long long player, const char* field) {
    auto st = server.server().store().prepare(
        "SELECT json_extract(record, '$.' || ?) FROM players WHERE player_id = ?");
    st.bind(1, field).bind(2, player);
    return st.step() ? st.integer(0) : -1;
}

TEST(VipScript, RechargesWhileTheWindowIsOpenAndUsesTheGoldenHandOnceAndThreeTimes) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);

    const char* shots = std::getenv("OZU_SCREENSHOT_DIR");
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : driver.sandbox().dir();
    nlohmann::json steps =
        nlohmann::json::parse(std::ifstream(team_test::kSteps / "vip_golden_hand_dev.json"));
    std::vector<std::filesystem::path> pictures;
    for (auto& step : steps) {
        if (!step.contains("screenshot")) continue;
        pictures.push_back(dir / std::filesystem::path(step["screenshot"].get<std::string>()).filename());
        step["screenshot"] = pictures.back().string();
    }

    ASSERT_TRUE(driver.start());
    auto self = [&driver] { return driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER); };
    bool paid = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + steps[i].dump());
        std::string error;
        const auto one = DriverScript::parse(nlohmann::json::array({steps[i]}).dump(), error);
        ASSERT_TRUE(one) << error;
        // The paced wait on the level is where the operator's notice of a paid charge comes in.
        if (steps[i].value("paced", false)) {
            httplib::Client http("127.0.0.1", server.server().port());
            const nlohmann::json payload = {{"player_id", dev}, {"charge_id", PACK_6000}};
            auto res = http.Post("/charge", httplib::Params{{"payload", payload.dump()}});
            ASSERT_TRUE(res);
            ASSERT_EQ(res->status, 200) << res->body;
            paid = true;
        }
        const StepResult result = one->run(driver.screen(), nullptr);
        ASSERT_TRUE(result) << result.message;
        if (!driver.context().hasBackend() || driver.context().backend().liveRequests() > 0) continue;
        if (!driver.screen().holds(Condition::scene("MainScene"))) continue;
        for (const char* field : {"crystal", "mana", "vip", "charge", "buy_mana_times"})
            EXPECT_EQ(test::playerAmount(*self(), field), stored(server, dev, field)) << field;
    }
    ASSERT_TRUE(paid);
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    // VIP 5 after 3000 towards it; one use and a run of three, priced 10 and 3 x 20.
    EXPECT_EQ(stored(server, dev, "vip"), 5);
    EXPECT_EQ(stored(server, dev, "buy_mana_times"), 4);
    EXPECT_EQ(stored(server, dev, "crystal"), 3000 + 6000 + 6000 - 10 - 60);
    EXPECT_EQ(server.server().received(mid::USE_GOLDEN_HAND), 4);
}

}  // namespace
}  // namespace ozu
