// A simple building window while its building upgrades: the count-down bar and text, the places of
// the speed-up and cancel buttons, and the turn to the idle state once the time has run out.
#include <gtest/gtest.h>

#include "app/city/windows/recycle_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/model/event_centre.h"
#include "app/model/model_manager.h"
#include "app/tables/translation_table.h"
#include "city_support.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"

namespace ozu::test {
namespace {

using SimpleBuildingUpgradeTest = CityAsDevTest;

TEST_F(SimpleBuildingUpgradeTest, AnUpgradeCountsDownOnTheBarThenTheControlsTurnIdle) {
    auto* buildings = driver->context().models().load<EventCentre>(ModelType::EVENTCENTRE);
    ASSERT_TRUE(buildings && buildings->buildingInfo);
    BuildingRecord& recycle = (*buildings->buildingInfo)[wire(BuildingType::RECYCLE)];
    recycle.levelInfo.needTime = 600;
    recycle.levelInfo.startTime = buildings->now() - 100;

    driver->context().windowManager().openWindow(
        "recycle", {{"recycleInfo", {{"energy", 10}, {"energy_limit", 50}, {"energy_time", 0}}}});
    ASSERT_TRUE(driver->waitForWindow("recycle", 120));
    ASSERT_TRUE(driver->frames(5));
    auto* window = windowOf<RecycleWindow>(*driver, "recycle");
    ASSERT_NE(window, nullptr);
    const auto text = [&](const char* node) {
        auto label = std::dynamic_pointer_cast<engine::Label>(window->nodeByName(node));
        return label ? label->getString() : std::string("(no label)");
    };
    const auto tr = [&](const char* key) { return driver->context().tables().translation->translation(key); };

    EXPECT_TRUE(window->isUpgrading());
    auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(window->nodeByName("bar"));
    ASSERT_TRUE(bar);
    EXPECT_NEAR(bar->getPercent(), 500.0 / 600 * 100, 0.01);
    EXPECT_EQ(text("bar_text"), "08:20");
    EXPECT_EQ(text("speed_up_txt"), tr("SPEED_UP"));
    EXPECT_TRUE(window->nodeByName("cancel_btn")->isVisible());
    EXPECT_TRUE(window->nodeByName("bar_bg")->isVisible());
    EXPECT_EQ(window->nodeByName("speed_up_btn")->getPosition(),
              window->nodeByName("button_pos_1")->getPosition());

    // The time runs out: at the next tick the record shows no upgrade and the controls turn idle.
    recycle.levelInfo.startTime = buildings->now() - 601;
    ASSERT_TRUE(driver->frames(40));
    EXPECT_FALSE(window->isUpgrading());
    EXPECT_EQ(recycle.levelInfo.needTime, 0);
    EXPECT_EQ(text("speed_up_txt"), tr("LEV_UP"));
    EXPECT_FALSE(window->nodeByName("cancel_btn")->isVisible());
    EXPECT_FALSE(window->nodeByName("bar_bg")->isVisible());
    EXPECT_EQ(window->nodeByName("speed_up_btn")->getPosition(),
              window->nodeByName("button_pos_2")->getPosition());
    EXPECT_EQ(EventCentre::getUpgradeCost(3600), 50) << "an hour left costs 50 crystals to finish now";
}

}  // namespace
}  // namespace ozu::test
