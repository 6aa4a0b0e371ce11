// The shipped campaign script (scripts/steps/campaign_dev.json): from the city through the campaign
// building to chapter 1 and the detail of its current stage, against a development server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/campaign/windows/map_detail_window.h"
#include "app/driver/driver_script.h"
#include "app/ui/window_manager.h"
#include "engine/render/texture.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

const std::filesystem::path kScript =
    std::filesystem::path(OZU_SOURCE_DIR) / "scripts/steps/campaign_dev.json";

TEST(CampaignScript, TapsFromTheCityToTheCurrentStagesDetail) {
    test::DevServerHost server;
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);

    // The screenshots go where the driver's go.
    const char* shots = std::getenv("OZU_SCREENSHOT_DIR");
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : driver.sandbox().dir();
    nlohmann::json steps = nlohmann::json::parse(std::ifstream(kScript));
    std::vector<std::filesystem::path> pictures;
    for (auto& step : steps) {
        if (!step.contains("screenshot")) continue;
        pictures.push_back(dir / std::filesystem::path(step["screenshot"].get<std::string>()).filename());
        step["screenshot"] = pictures.back().string();
    }
    ASSERT_EQ(pictures.size(), 3u);
    const auto path = driver.sandbox().dir() / "campaign_dev.json";
    std::ofstream(path) << steps.dump(2);
    std::string error;
    const auto script = DriverScript::load(path.string(), error);
    ASSERT_TRUE(script) << error;

    ASSERT_TRUE(driver.start());
    const StepResult result = script->run(driver.screen(), nullptr);
    ASSERT_TRUE(result) << result.message;
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    WindowManager& windows = driver.context().windowManager();
    auto map = std::dynamic_pointer_cast<CampaignMapWindow>(windows.getWindow("campaign_map"));
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->isInChapter());
    EXPECT_EQ(map->currentChapter(), 1);
    // The current stage is chapter 1's first boss: the figure waits beside it and nothing is passed.
    EXPECT_TRUE(driver.findNode("route/boss_node"));
    EXPECT_TRUE(driver.findNode("route/hero_model"));
    EXPECT_FALSE(driver.findNode("route/boss_info"));

    auto detail = std::dynamic_pointer_cast<MapDetailWindow>(windows.getWindow("map_detail"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->campaignId(), 100001);
    // No stars yet: neither lit stars nor their frames, no sweeps; no daily limit on a normal stage.
    for (const char* name : {"star_bright1", "star_gray1", "sweep_node", "left_time_txt", "add_count_btn"})
        EXPECT_FALSE(detail->require(name)->isVisible()) << name;
    EXPECT_EQ(detail->getDailyLimit(), -1);
    EXPECT_EQ(detail->require("enemy_contain")->getChildrenCount(), 4u);
    EXPECT_EQ(detail->require("item_contain")->getChildrenCount(), 2u);
    EXPECT_TRUE(driver.findNode("map_detail/enemy4/leader_tag")) << "the boss comes last, tagged";

    // Closing the detail gives the map its top bar and kind buttons back.
    EXPECT_FALSE(map->require("normal_btn")->isVisible());
    ASSERT_TRUE(driver.tap("map_detail/close"));
    ASSERT_TRUE(driver.waitFor(!Condition::window("map_detail"), 60));
    EXPECT_TRUE(map->require("normal_btn")->isVisible());
    EXPECT_TRUE(map->require("close_chapter")->isVisible());

    // In chapter 1 the super map is still locked: a toast says so and the kind stays.
    EXPECT_TRUE(map->superCampaignLocked());
    ASSERT_TRUE(driver.tap("campaign_map/super_btn"));
    EXPECT_TRUE(driver.waitFor(Condition::window("toast"), 10));
    WindowPtr toast = windows.getWindow("toast");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->openParams().value("message", ""),
              windows.hooks().translate("CAMPAIGN_LOCKED_JINGYING"));
    EXPECT_TRUE(map->require("normal_btn_choose")->isVisible());
    EXPECT_FALSE(map->require("super_btn_choose")->isVisible());

    // Out to the overview, in again by a tap on chapter 1, and out to the very same overview.
    engine::NodePtr mapNode = map->require("map");
    ASSERT_TRUE(driver.tap("campaign_map/close_chapter"));
    ASSERT_TRUE(driver.frames(10));
    EXPECT_FALSE(map->isInChapter());
    EXPECT_FLOAT_EQ(mapNode->getScale(), 1);
    EXPECT_FALSE(driver.findNode("route"));
    const engine::Vec2 overview = mapNode->getPosition();
    EXPECT_TRUE(driver.screenshot("campaign_overview"));
    ASSERT_TRUE(driver.tap("campaign_map/chapter1"));
    ASSERT_TRUE(driver.frames(10));
    EXPECT_TRUE(map->isInChapter());
    EXPECT_FLOAT_EQ(mapNode->getScale(), CampaignMapWindow::CHAPTER_SCALE);
    EXPECT_TRUE(driver.findNode("route/boss_node"));
    ASSERT_TRUE(driver.tap("campaign_map/close_chapter"));
    ASSERT_TRUE(driver.frames(10));
    EXPECT_EQ(mapNode->getPosition(), overview);
}

}  // namespace
}  // namespace ozu
