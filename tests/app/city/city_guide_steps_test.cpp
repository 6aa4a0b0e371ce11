// The forced guide's steps on the city map against a development server: when the city places
// nothing, the map brought under the hand, and a step that goes straight on to the next.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app_context.h"
#include "app/city/windows/main_building_window.h"
#include "app/guide/windows/guide_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "engine/layout/layout_loader.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu::test {
namespace {

class CityGuideStepsTest : public testing::Test {
protected:
    void SetUp() override {
        ClientDriver::Options options;
        options.serverUrl = server.url();
        options.loginAccount = "dev";
        driver = std::make_unique<ClientDriver>(options);
        ASSERT_TRUE(driver->start());
        ASSERT_TRUE(driver->waitForWindow("main_building_main", 1800));
        ASSERT_TRUE(driver->waitForNetwork(600));
        ASSERT_TRUE(driver->frames(30));
        if (windows().isWindowOpen("sign_in")) windows().closeWindow("sign_in");
        ASSERT_TRUE(driver->frames(30));
    }
    WindowManager& windows() { return driver->context().windowManager(); }
    SelfPlayer& self() { return *driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER); }
    MainBuildingWindow& city() {
        return *std::dynamic_pointer_cast<MainBuildingWindow>(windows().getWindow("main_building_main"));
    }
    engine::NodePtr mapSize() {
        return engine::findNodeByName(windows().getWindow("main_building_main"), "map_size");
    }
    // The forced guide at a step, on the client and in the store alike.
    void atGuide(long long origin, long long step) {
        auto player = dev::DevPlayer::load(server.server().store(), self().playerID.value_or(0));
        player->set("guide_id", origin);
        player->save(server.server().store());
        self().storyData().onDataFromBackend({{"guide_id", origin}});
        if (step != origin) {
            ASSERT_TRUE(self().storyData().setGuideID_(step));
        }
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_EQ(self().storyData().getGuideID(), step);
    }

    DevServerHost server;
    std::unique_ptr<ClientDriver> driver;
};

TEST_F(CityGuideStepsTest, NothingIsPlacedOutsideTheGuideOrWhileTheCampaignMapIsOpen) {
    city().checkGuide();
    ASSERT_TRUE(driver->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("story"));
    EXPECT_FALSE(windows().isWindowOpen("guide"));

    atGuide(300136, 300136);
    windows().openWindow("campaign_map");
    ASSERT_TRUE(driver->waitForWindow("campaign_map", 120));
    city().checkGuide();
    ASSERT_TRUE(driver->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("story")) << "the campaign map places its own steps";
}

TEST_F(CityGuideStepsTest, TheMapSnapsToItsPlaceForTheHandOnlyWhenFiveOrMoreOff) {
    atGuide(300117, 300117);
    // From far off the map is set to bring the campaign building under the hand.
    mapSize()->setPosition({0, 0});
    city().checkGuide();
    ASSERT_TRUE(driver->frames(3));
    ASSERT_TRUE(windows().isWindowOpen("guide"));
    const engine::Vec2 target = mapSize()->getPosition();
    // The map shows nothing beyond its edges, and a tap in the hole lands on the campaign building.
    EXPECT_LE(std::fabs(target.x), (2048 - 1280) / 2.0f);
    EXPECT_LE(std::fabs(target.y), (1475 - 720) / 2.0f);
    auto campaign = engine::findNodeByName(windows().getWindow("main_building_main"), "build_21");
    ASSERT_TRUE(campaign);
    const engine::Vec2 at = campaign->getParent()->convertToWorldSpace(campaign->getPosition());
    auto overlay = std::dynamic_pointer_cast<GuideWindow>(windows().getWindow("guide"));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isTouchInContent(overlay->convertToNodeSpace(at)));

    struct Case {
        float off;
        bool snapped;
    };
    for (const Case& c : {Case{3, false}, Case{4.9f, false}, Case{5, true}, Case{-40, true}}) {
        const engine::Vec2 placed{target.x + c.off, target.y};
        mapSize()->setPosition(placed);
        city().checkGuide();
        ASSERT_TRUE(driver->frames(3));
        EXPECT_TRUE(windows().isWindowOpen("guide")) << c.off;
        EXPECT_FLOAT_EQ(mapSize()->getPositionX(), c.snapped ? target.x : placed.x) << c.off;
    }
}

// The map stands where the campaign building lies under the hand while the hand shows; once the
// tap has opened the campaign map over the city, the city waits at the step's own default
// position, so a player coming back sees the default view.
TEST_F(CityGuideStepsTest, AfterTheHandsBuildingOpensTheCityWaitsAtTheStepsPosition) {
    atGuide(300181, 300181);
    city().checkGuide();
    ASSERT_TRUE(driver->frames(3));
    ASSERT_TRUE(windows().isWindowOpen("guide"));
    const engine::Vec2 held = mapSize()->getPosition();
    ASSERT_GT(std::fabs(held.x - MainBuildingWindow::DEFAULT_POS.x) +
                  std::fabs(held.y - MainBuildingWindow::DEFAULT_POS.y),
              5);
    ASSERT_TRUE(city().guideRestPos());
    ASSERT_TRUE(driver->tap("guide/container"));
    ASSERT_TRUE(driver->waitForWindow("campaign_map", 300));
    EXPECT_FLOAT_EQ(mapSize()->getPositionX(), MainBuildingWindow::DEFAULT_POS.x);
    EXPECT_FLOAT_EQ(mapSize()->getPositionY(), MainBuildingWindow::DEFAULT_POS.y);
    EXPECT_FALSE(city().guideRestPos());
}

TEST_F(CityGuideStepsTest, TheSecondLevelUpGoesStraightOnToTheTowerStory) {
    atGuide(300134, 300135);
    city().checkGuide();
    EXPECT_EQ(self().storyData().getGuideID(), 300136);
    ASSERT_TRUE(driver->waitForWindow("story", 30));
    EXPECT_EQ(windows().getWindow("story")->openParams().value("story_id", 0LL), 1207);
    EXPECT_FALSE(windows().getWindow("main_bottom_main")->isVisible()) << "the city is hidden for the story";
    windows().closeWindow("story");
    ASSERT_TRUE(driver->frames(5));
    EXPECT_TRUE(windows().getWindow("main_bottom_main")->isVisible());
    EXPECT_TRUE(windows().isWindowOpen("guide")) << "the hand on the tower";
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(dev::DevPlayer::load(server.server().store(), self().playerID.value_or(0))->get("guide_id"),
              300136);
}

// The first hero is handed over by its hero-table id, which the reveal shows.
TEST_F(CityGuideStepsTest, TheStoryAfterTheNameHandsOverTheFirstHero) {
    atGuide(300108, 300108);
    city().checkGuide();
    EXPECT_EQ(self().storyData().getGuideID(), 300109);
    ASSERT_TRUE(driver->waitForWindow("story", 30));
    EXPECT_EQ(windows().getWindow("story")->openParams().value("story_id", 0LL), 1205);
    windows().closeWindow("story");
    ASSERT_TRUE(driver->waitForWindow("summon_hero", 60));
    EXPECT_EQ(windows().getWindow("summon_hero")->openParams().value("heros", nlohmann::json()),
              nlohmann::json::parse(R"({"table_id": 10001018})"));
}

}  // namespace
}  // namespace ozu::test
