// The shipped march scripts (scripts/steps/march_dev.json and march_restart_dev.json) as the dev
// player: the route's first stage fought, won and its box opened, then the restart. After every
// settled step the client's march equals the store's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/driver/driver_script.h"
#include "app/march/models/march.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/team/team_driver.h"
#include "devserver/dev_store.h"
#include "engine/render/texture.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

// Runs the shipped step files through a whole client and compares its march with the row that
// storedMarch() reads from the server's database. runScript() feeds the driver one step at a time
// and calls the given check between steps, once no request is in flight. The test plays the
// winning script and then, with a second client on the same server, the restart script, which
// depends on the progress that the first one left in the store.
nlohmann::json storedMarch(test::DevServerHost& server, long long player) {
    auto st = server.server().store().prepare("SELECT record FROM marches WHERE player_id = ?");
    st.bind(1, player);
    return st.step() ? nlohmann::json::parse(st.text(0)) : nullptr;
}

// Runs a shipped script step by step; `check` after each step that left nothing in flight.
void runScript(test::ClientDriver& driver, const char* file, const std::function<void()>& check) {
    // Pictures go to the directory named by the environment variable, or else into the driver's
    // sandbox.
    const char* shots = std::getenv("OZU_SCREENSHOT_DIR");
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : driver.sandbox().dir();
    nlohmann::json steps = nlohmann::json::parse(std::ifstream(team_test::kSteps / file));
    std::vector<std::filesystem::path> pictures;
    for (auto& step : steps) {
        if (!step.contains("screenshot")) continue;
        // Only the file name is kept from the script's path, so the directory written in the
        // script has no effect.
        pictures.push_back(dir / std::filesystem::path(step["screenshot"].get<std::string>()).filename());
        step["screenshot"] = pictures.back().string();
    }
    ASSERT_TRUE(driver.start());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(std::string(file) + " step " + std::to_string(i + 1) + ": " + steps[i].dump());
        std::string error;
        // Each step is wrapped in an array of its own and parsed as a complete script, which is
        // what lets the check run between steps.
        const auto one = DriverScript::parse(nlohmann::json::array({steps[i]}).dump(), error);
        ASSERT_TRUE(one) << error;
        const StepResult result = one->run(driver.screen(), nullptr);
        ASSERT_TRUE(result) << result.message;
        // While a request is in flight the server may already have changed the row without the
        // client having heard of it, so a comparison then could fail for no fault.
        if (driver.context().hasBackend() && driver.context().backend().liveRequests() == 0) check();
    }
    // Loading each picture back shows that the step really wrote a readable image.
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;
}

TEST(MarchScript, TheFirstStageIsWonAndItsBoxOpenedWithTheModelInStepWithTheStore) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    ASSERT_GT(dev, 0);
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    nlohmann::json kept;
    {
        test::ClientDriver driver(options);
        int checked = 0;
        runScript(driver, "march_dev.json", [&] {
            // existing() is used so that looking at the model does not bring it into being; until
            // the script has reached the march there is nothing to compare.
            auto* march = dynamic_cast<March*>(driver.context().models().existing(ModelType::MARCH));
            if (!march || !march->hasMapInfo()) return;
            const nlohmann::json kept = storedMarch(server, dev);
            ASSERT_TRUE(kept.is_object());
            EXPECT_EQ(march->getSelfStatus(), kept["hero_status"]["self_list"]);
            EXPECT_EQ(march->getCurrentStage(), kept["map_info"]["passed_stage"].get<int>() + 1);
            EXPECT_EQ(march->stageDone(), kept["map_info"]["stage_done"] == 1);
            ++checked;
        });
        // The check returns early while no march is loaded, so without this count the test could
        // pass having compared nothing.
        EXPECT_GT(checked, 0);
        // Kept outside the block, because the resets left are compared again after the restart.
        kept = storedMarch(server, dev);
        ASSERT_TRUE(kept.is_object());
        EXPECT_EQ(kept["map_info"]["passed_stage"], 1);
        EXPECT_EQ(server.server().received(mid::MARCH_FIGHT_RESULT), 1);
        EXPECT_EQ(server.server().received(mid::MARCH_OPEN_BOX), 1);
    }
    // The first driver is gone by now, so this client logs in afresh and knows the march only from
    // the server.
    test::ClientDriver again(options);
    runScript(again, "march_restart_dev.json", [] {});
    const nlohmann::json fresh = storedMarch(server, dev);
    EXPECT_EQ(fresh["map_info"]["passed_stage"], 0);
    // Measured against the count before the restart, so the test does not depend on how many
    // resets the player starts with.
    EXPECT_EQ(fresh["map_info"]["resets_left"], kept["map_info"]["resets_left"].get<long long>() - 1);
}

}  // namespace
}  // namespace ozu
