// How the city's buildings look as "dev" meets them: the black market by whether it trades, the march
// building's float and its shadow's pulse, and the bright picture of a pressed building against the
// activity buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/city/windows/main_bottom_window.h"
#include "app/city/windows/main_margin_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/shop_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/shop/models/shop.h"
#include "app/ui/widgets/irregular_button.h"
#include "city_support.h"
#include "engine/nodes/button.h"
#include "engine/scene/director.h"

namespace ozu::test {
namespace {

class CityBuildingLooksTest : public CityAsDevTest {
protected:
    std::shared_ptr<IrregularButton> building(BuildingType type) {
        return std::dynamic_pointer_cast<IrregularButton>(
            driver->findNode("my_map/build_" + std::to_string(wire(type))));
    }
    engine::Vec2 middle(const engine::NodePtr& node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    engine::TouchDispatcher& touches() { return driver->session().director().getTouchDispatcher(); }
};

TEST_F(CityBuildingLooksTest, TheBlackMarketShowsWhetherTheShopsListSaysItTrades) {
    auto* shops = dynamic_cast<Shop*>(driver->context().models().existing(ModelType::SHOP));
    ASSERT_NE(shops, nullptr);
    ASSERT_TRUE(shops->isOpen(wire(ShopType::BLACK_MARKET))) << "dev's level opens the black market";
    auto market = building(BuildingType::BLACK_SHOP);
    ASSERT_TRUE(market);
    EXPECT_EQ(market->images().normal, "images/buildings/build_6_1.png");
    // Shut (as at its daily close), the building is drawn again as the city does when buildings change.
    driver->context().dispatcher().dispatchEvent(
        Event(event::CLOSE_SHOP_TYPE, {{"shopType", wire(ShopType::BLACK_MARKET)}}));
    ASSERT_FALSE(shops->isOpen(wire(ShopType::BLACK_MARKET)));
    city->initBuildingBtn(wire(BuildingType::BLACK_SHOP));
    EXPECT_EQ(building(BuildingType::BLACK_SHOP)->images().normal, "images/buildings/build_6_2.png");
}

// Both effects take 1.5 s a half and go on: the building 20 points down and back, the shadow to 1.2
// times its size and back.
TEST_F(CityBuildingLooksTest, TheMarchBuildingFloatsAndItsShadowPulses) {
    auto march = building(BuildingType::MARCH);
    auto shadow = building(BuildingType::MARCH_SHADOW);
    ASSERT_TRUE(march && shadow);
    std::vector<float> ys, scales;
    for (int f = 0; f < 2 * 90; ++f) {
        ASSERT_TRUE(driver->frames(1));
        ys.push_back(march->getPositionY());
        scales.push_back(shadow->getScale());
    }
    const auto [low, high] = std::minmax_element(ys.begin(), ys.end());
    EXPECT_NEAR(*high - *low, MainBuildingWindow::MARCH_FLOAT, 0.5);
    const auto [small, big] = std::minmax_element(scales.begin(), scales.end());
    EXPECT_NEAR(*small, 1, 0.01);
    EXPECT_NEAR(*big, MainBuildingWindow::MARCH_SHADOW_SCALE, 0.01);
    // A whole period (3 s, 90 frames) later each stands where it stood.
    EXPECT_NEAR(ys[10], ys[100], 0.5);
    EXPECT_NEAR(scales[10], scales[100], 0.01);
}

// An activity button pressed puts out the pressed building's bright picture, and while it is held a
// building pressed lights up no more.
TEST_F(CityBuildingLooksTest, AnActivityButtonPutsOutTheLitBuildingAndNoneLightsWhileItIsHeld) {
    centreBuilding(*driver, wire(BuildingType::CAMPAIGN));
    ASSERT_TRUE(driver->frames(2));
    auto campaign = building(BuildingType::CAMPAIGN);
    ASSERT_TRUE(campaign);
    engine::NodePtr mail = driver->findNode("mail_btn");
    ASSERT_TRUE(mail && mail->isVisible());
    auto lit = [&] {
        engine::NodePtr light = campaign->getChildByName("light_btn");
        return light && light->isVisible();
    };

    touches().touchBegan(1, middle(campaign));
    ASSERT_TRUE(driver->frames(1));
    ASSERT_TRUE(lit());
    touches().touchBegan(2, middle(mail));
    ASSERT_TRUE(driver->frames(1));
    EXPECT_FALSE(lit());
    touches().touchCancelled(1);
    ASSERT_TRUE(driver->frames(1));
    touches().touchBegan(3, middle(campaign));
    ASSERT_TRUE(driver->frames(1));
    EXPECT_FALSE(lit()) << "the activity button is still held";
    touches().touchCancelled(3);
    touches().touchCancelled(2);
    ASSERT_TRUE(driver->frames(1));
    touches().touchBegan(4, middle(campaign));
    ASSERT_TRUE(driver->frames(1));
    EXPECT_TRUE(lit());
    touches().touchCancelled(4);
}

// The car effect no one starts: started, it ticks once a second while the city shows, and with no
// car light the cool-down is only drawn again; closing the city stops it.
TEST_F(CityBuildingLooksTest, TheCarEffectTicksWhileTheCityShowsAndStopsWithIt) {
    ASSERT_FALSE(city->carEffectRunning()) << "nothing starts it";
    city->startCarEffect();
    ASSERT_TRUE(city->carEffectRunning());
    EXPECT_TRUE(city->light().empty());
    ASSERT_TRUE(driver->frames(40));
    EXPECT_GE(city->carCoolDown(), MainBuildingWindow::CAR_COOL_MIN - 1);
    EXPECT_LE(city->carCoolDown(), MainBuildingWindow::CAR_COOL_MAX);
    const int drawn = city->carCoolDown();
    city->setVisible(false);
    ASSERT_TRUE(driver->frames(70));
    EXPECT_EQ(city->carCoolDown(), drawn) << "a hidden city does not count";
    city->setVisible(true);
    ASSERT_TRUE(driver->frames(35));
    EXPECT_EQ(city->carCoolDown(), drawn - 1);
    driver->context().windowManager().closeWindow("main_building_main");
    EXPECT_FALSE(city->carEffectRunning());
}

// The city showing again brings the bottom row back out.
TEST_F(CityBuildingLooksTest, TheCityShowingAgainBringsTheBottomRowOut) {
    auto bottom = std::dynamic_pointer_cast<MainBottomWindow>(
        driver->context().windowManager().getWindow("main_bottom_main"));
    ASSERT_TRUE(bottom);
    bottom->takeBackButtons();
    ASSERT_TRUE(driver->frames(15));
    ASSERT_TRUE(bottom->isFolded());
    city->onAppear();
    ASSERT_TRUE(driver->frames(15));
    EXPECT_FALSE(bottom->isFolded());
}

// A refused load opens nothing: the scavenger building's screen waits for an answer without an
// error code.
class RefusingTreasure : public TreasureAccess {
public:
    void loadTreasureInfo(LoadCallback callback) override {
        ++asked;
        callback(error::OK, {{"error_code", 20001}});
    }
    int asked = 0;
};

TEST_F(CityBuildingLooksTest, ARefusedLoadOpensNoBuildingScreen) {
    auto treasure = std::make_shared<RefusingTreasure>();
    setModelAccess(ModelType::TREASURE, treasure);
    struct Clear {
        ~Clear() { clearModelAccess(); }
    } clear;
    centreBuilding(*driver, wire(BuildingType::TRASHER));
    ASSERT_TRUE(driver->frames(2));
    ASSERT_TRUE(driver->tap("my_map/build_" + std::to_string(wire(BuildingType::TRASHER))));
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(treasure->asked, 1);
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("trasher"));
}

// A margin button pressed as the city's own: shrunk and the map held while down, restored and its
// action run on release, restored without it on a cancel.
TEST_F(CityBuildingLooksTest, AMarginButtonHoldsTheMapWhilePressed) {
    auto margin = std::dynamic_pointer_cast<MainMarginWindow>(
        driver->context().windowManager().getWindow("main_margin_main"));
    ASSERT_TRUE(margin);
    auto* gate = dynamic_cast<MapMoveGate*>(engine::Director::getInstance().getRunningScene().get());
    ASSERT_NE(gate, nullptr);
    engine::ButtonPtr button = engine::Button::create("images/common/red_point.png");
    button->setPosition({640, 360});
    margin->addChild(button, 100);
    int ran = 0;
    margin->clickBtn(button, [&ran] { ++ran; });
    touches().touchBegan(1, middle(button));
    ASSERT_TRUE(driver->frames(1));
    EXPECT_FLOAT_EQ(button->getScale(), MainMarginWindow::PRESSED_SCALE);
    EXPECT_FALSE(gate->mapMovable());
    touches().touchEnded(1, middle(button));
    ASSERT_TRUE(driver->frames(1));
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    EXPECT_TRUE(gate->mapMovable());
    EXPECT_EQ(ran, 1);
    touches().touchBegan(2, middle(button));
    ASSERT_TRUE(driver->frames(1));
    EXPECT_FALSE(gate->mapMovable());
    touches().touchCancelled(2);
    ASSERT_TRUE(driver->frames(1));
    EXPECT_TRUE(gate->mapMovable());
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace ozu::test
