// The city's map is drawn once and kept from frame to frame: a building that changes is drawn
// again, and the kept picture is always the one a full redraw gives.
#include <gtest/gtest.h>

#include <string>

#include "app/app_context.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/guide_version_b.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/push_button.h"
#include "engine/render/software_renderer.h"
#include "engine/scene/director.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

constexpr int W = 1280, H = 720;

bool samePixels(const engine::SoftwareRenderer& a, const engine::SoftwareRenderer& b) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!(a.surfacePixel(x, y) == b.surfacePixel(x, y))) return false;
    return true;
}

long long changedPixels(const engine::SoftwareRenderer& a, const engine::SoftwareRenderer& b) {
    long long n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) n += a.surfacePixel(x, y) == b.surfacePixel(x, y) ? 0 : 1;
    return n;
}

class CityDrawing : public testing::Test {
protected:
    void SetUp() override {
        test::ClientDriver::Options options;
        options.serverUrl = server.url();
        options.loginAccount = "scout";
        driver = std::make_unique<test::ClientDriver>(options);
        ASSERT_TRUE(driver->start());
        ASSERT_TRUE(driver->waitForWindow("main_building_main", 1800));
        ASSERT_TRUE(driver->waitForNetwork(600));
        ASSERT_TRUE(driver->frames(45));
        // The new player's opening crawl covers the city.
        driver->context().windowManager().closeWindow("start_guide", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(5));
        city = dynamic_cast<MainBuildingWindow*>(
            driver->context().windowManager().getWindow("main_building_main").get());
        ASSERT_NE(city, nullptr);
        self = driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        ASSERT_NE(self, nullptr);
    }

    // Brings the building to the middle of the screen.
    void lookAt(int building) {
        engine::NodePtr map = city->require("map_size");
        map->setPosition(city->centringMapPosition(building, map->getScale(), map->getPosition()));
    }

    // The kept frame after the change, checked against a full redraw; the pixels it changed.
    long long drawAndCompare(const engine::SoftwareRenderer& before) {
        engine::Scene& scene = *driver->session().director().getRunningScene();
        kept.renderScene(scene);
        engine::SoftwareRenderer whole(W, H);
        whole.setRedrawOnlyChanges(false);
        whole.renderScene(scene);
        EXPECT_TRUE(samePixels(kept, whole)) << "the kept city went stale";
        return changedPixels(before, whole);
    }

    std::unique_ptr<engine::SoftwareRenderer> snapshot() {
        auto copy = std::make_unique<engine::SoftwareRenderer>(W, H);
        copy->setRedrawOnlyChanges(false);
        copy->renderScene(*driver->session().director().getRunningScene());
        return copy;
    }

    test::DevServerHost server;
    std::unique_ptr<test::ClientDriver> driver;
    MainBuildingWindow* city = nullptr;
    SelfPlayer* self = nullptr;
    engine::SoftwareRenderer kept{W, H};
};

// A building the player's new level opens stands in place of its ruins.
TEST_F(CityDrawing, ABuildingThatOpensIsDrawnAgainInTheKeptCity) {
    constexpr int BUILDING = 19;  // opens at level 15, in the second ring
    ASSERT_FALSE(city->isBuildingOpen(BUILDING));
    lookAt(BUILDING);
    kept.renderScene(*driver->session().director().getRunningScene());
    const auto before = snapshot();

    self->lev = 15;
    city->refreshOpenBuildings({{"oldLev", 1}, {"newLev", 15}, {"newFuncs", nlohmann::json::array()}});
    ASSERT_TRUE(city->isBuildingOpen(BUILDING));
    EXPECT_GT(drawAndCompare(*before), 500) << "the opened building does not show";
}

// The repaired tower takes its whole picture in place of the broken one.
TEST_F(CityDrawing, ABuildingWhosePictureChangesIsDrawnAgainInTheKeptCity) {
    const int tower = wire(BuildingType::TOWER);
    auto button = [&] {
        return std::dynamic_pointer_cast<engine::PushButton>(
            driver->findNode("my_map/build_" + std::to_string(tower)));
    };
    ASSERT_TRUE(button());
    const std::string picture = "images/buildings/build_" + std::to_string(tower);
    ASSERT_EQ(button()->getImage(engine::PushButton::State::NORMAL), picture + "_2.png");
    lookAt(tower);
    kept.renderScene(*driver->session().director().getRunningScene());
    const auto before = snapshot();

    ASSERT_TRUE(self->storyData().setGuideID_(wire(GuideVersionB::TOWER_FIX_END)));
    city->initBuildingBtn(tower);
    ASSERT_EQ(button()->getImage(engine::PushButton::State::NORMAL), picture + ".png");
    EXPECT_GT(drawAndCompare(*before), 500) << "the repaired tower does not show";
}

}  // namespace
}  // namespace ozu
