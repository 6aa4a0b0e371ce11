// The hero window's poster full view and its paging arrows, reached from the roster as "dev".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/heroes/windows/hero_collect_window.h"
#include "app/heroes/windows/hero_main_window.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/sound_table.h"
#include "app/ui/window_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/io/file_utils.h"
#include "engine/render/asset_paths.h"
#include "engine/scene/director.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

class HeroPosterTest : public testing::Test {
protected:
    void SetUp() override {
        test::ClientDriver::Options options;
        options.serverUrl = server.url();
        options.loginAccount = "dev";
        driver = std::make_unique<test::ClientDriver>(options);
        ASSERT_TRUE(driver->startInCity());
        ASSERT_TRUE(driver->tap("main_bottom_main/hero_btn"));
        ASSERT_TRUE(driver->waitForWindow("hero_collect", 120));
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_TRUE(driver->frames(20));
        ASSERT_TRUE(driver->tap("hero_collect/hero_card_10001001"));
        ASSERT_TRUE(driver->waitForWindow("hero_main", 120));
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_TRUE(driver->frames(20));
        window = std::dynamic_pointer_cast<HeroMainWindow>(windows().getWindow("hero_main"));
        ASSERT_TRUE(window);
    }
    WindowManager& windows() { return driver->context().windowManager(); }
    engine::Vec2 worldMiddle(const engine::NodePtr& node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    test::DevServerHost server;
    std::unique_ptr<test::ClientDriver> driver;
    std::shared_ptr<HeroMainWindow> window;
};

// The full view turns the poster a quarter, enlarges it in the middle of the stage, hides the close
// button and stops the slots' taps; a tap while it moves does nothing; back, everything returns.
TEST_F(HeroPosterTest, TheFullViewTurnsThePosterHidesTheCloseAndStopsTheSlotsUntilItGoesBack) {
    engine::NodePtr poster = driver->findNode("hero_main/poster");
    ASSERT_TRUE(poster);
    const engine::Vec2 home = worldMiddle(poster);
    ASSERT_TRUE(driver->tap("hero_main/poster_toggle"));
    EXPECT_TRUE(window->posterFullView());
    ASSERT_TRUE(driver->tap("hero_main/poster_toggle")) << "a tap while it moves";
    ASSERT_TRUE(driver->frames(15));
    EXPECT_TRUE(window->posterFullView());
    EXPECT_FLOAT_EQ(poster->getRotation(), HeroMainWindow::POSTER_FULL_ROTATION);
    EXPECT_FLOAT_EQ(poster->getScale(), HeroMainWindow::POSTER_FULL_SCALE);
    const engine::Vec2 middle = worldMiddle(poster);
    EXPECT_NEAR(middle.x, 640, 1);
    EXPECT_NEAR(middle.y, 360, 1);
    EXPECT_FALSE(driver->findNode("hero_main/close")->isVisible());
    EXPECT_FALSE(window->itemTouchAble());
    ASSERT_TRUE(driver->screenshot("hero_poster_full"));
    // A slot under the poster opens nothing.
    window->require("item_5")->setLocalZOrder(100);
    ASSERT_TRUE(driver->tap("hero_main/item_5"));
    ASSERT_TRUE(driver->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("hero_equip_compose"));

    ASSERT_TRUE(driver->tap("hero_main/poster_toggle"));
    ASSERT_TRUE(driver->frames(15));
    EXPECT_FALSE(window->posterFullView());
    EXPECT_FLOAT_EQ(poster->getRotation(), 0);
    EXPECT_FLOAT_EQ(poster->getScale(), 1);
    EXPECT_NEAR(worldMiddle(poster).x, home.x, 0.01);
    EXPECT_NEAR(worldMiddle(poster).y, home.y, 0.01);
    EXPECT_TRUE(driver->findNode("hero_main/close")->isVisible());
    EXPECT_TRUE(window->itemTouchAble());
    ASSERT_TRUE(driver->screenshot("hero_poster_back"));
    ASSERT_TRUE(driver->tap("hero_main/item_5"));
    EXPECT_TRUE(driver->waitForWindow("hero_equip_compose", 120));
}

// The arrows swing outward and back in opposite phase, shrink while held, and a release pages with
// the paging sound, each hidden at its end of the list.
TEST_F(HeroPosterTest, TheArrowsSwingShrinkWhileHeldAndPageWithTheirSound) {
    auto next = driver->findNode("hero_main/next_btn");
    auto prev = driver->findNode("hero_main/prev_btn");
    ASSERT_TRUE(next && prev);
    ASSERT_GT(window->heroCount(), 1);
    EXPECT_FALSE(prev->isVisible());
    EXPECT_TRUE(next->isVisible());
    // Over a whole swing (a second) each arrow spans 5 points, the two mirrored: as one goes out
    // the other does too.
    std::vector<std::pair<float, float>> xs;
    for (int f = 0; f < 30; ++f) {
        ASSERT_TRUE(driver->frames(1));
        xs.push_back({next->getPositionX(), prev->getPositionX()});
    }
    auto [nextMin, nextMax] =
        std::minmax_element(xs.begin(), xs.end(), [](auto a, auto b) { return a.first < b.first; });
    auto [prevMin, prevMax] =
        std::minmax_element(xs.begin(), xs.end(), [](auto a, auto b) { return a.second < b.second; });
    EXPECT_NEAR(nextMax->first - nextMin->first, HeroMainWindow::ARROW_SWING, 0.5);
    EXPECT_NEAR(prevMax->second - prevMin->second, HeroMainWindow::ARROW_SWING, 0.5);
    for (const auto& [n, p] : xs) EXPECT_NEAR(n - nextMin->first, prevMax->second - p, 0.01);

    auto* audio = dynamic_cast<engine::RecordingAudio*>(&engine::audio());
    ASSERT_NE(audio, nullptr);
    const std::string file = driver->context().tables().sound->getSound("ui_exchange");
    ASSERT_FALSE(file.empty());
    // No sound ships with the checkout: a stand-in file lets the engine take the request.
    const std::string standIn = driver->sandbox().write("exchange.mp3", "x").string();
    engine::setAssetResolver([file, standIn](std::string_view name) -> std::string {
        if (name == file) return standIn;
        return engine::FileUtils::getInstance().fullPathForFilename(std::string(name));
    });
    auto& touches = driver->session().director().getTouchDispatcher();
    const engine::Vec2 at = worldMiddle(next);
    touches.touchBegan(3, at);
    ASSERT_TRUE(driver->frames(1));
    EXPECT_FLOAT_EQ(next->getScale(), HeroMainWindow::ARROW_PRESSED_SCALE);
    EXPECT_EQ(window->current(), 1);
    touches.touchEnded(3, at);
    ASSERT_TRUE(driver->frames(2));
    engine::setAssetResolver(nullptr);
    EXPECT_FLOAT_EQ(next->getScale(), 1);
    EXPECT_EQ(window->current(), 2);
    EXPECT_TRUE(prev->isVisible());
    const auto& calls = audio->calls();
    EXPECT_NE(std::find_if(
                  calls.begin(), calls.end(),
                  [&](const engine::RecordingAudio::Call& c) { return c.op == "effect" && c.path == file; }),
              calls.end());
    // A press moved off the arrow is cancelled: back to full size, no page.
    touches.touchBegan(4, worldMiddle(next));
    ASSERT_TRUE(driver->frames(1));
    touches.touchMoved(4, {300, 300});
    touches.touchEnded(4, {300, 300});
    ASSERT_TRUE(driver->frames(2));
    EXPECT_FLOAT_EQ(next->getScale(), 1);
    EXPECT_EQ(window->current(), 2);
}

// Fragments that came from a stage reach the open window's star bar through the player model.
TEST_F(HeroPosterTest, NewFragmentsFromAStageShowOnTheOpenWindowsStarBar) {
    constexpr long long FRAGMENT = 60001001;  // the first hero's
    auto* self = driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(self && self->getBackpack());
    const std::string before = driver->labelText("hero_main/star_txt").value_or("");
    const long long held = self->getBackpack()->getItemNumByID(FRAGMENT);
    ASSERT_EQ(before.substr(0, before.find('/')), std::to_string(held));
    self->getBackpack()->addItemsByID(FRAGMENT, 7);
    EXPECT_EQ(driver->labelText("hero_main/star_txt"), before) << "nothing has told the window yet";
    driver->context().dispatcher().dispatchEvent(Event(event::UPDATE_STONE_EQUIP_CAMPAIGN));
    const std::string after = driver->labelText("hero_main/star_txt").value_or("");
    EXPECT_EQ(after.substr(0, after.find('/')), std::to_string(held + 7));
}

// The close button puts the roster's list back where it stood when the hero was opened; closing
// by another road leaves the list where it is.
TEST_F(HeroPosterTest, OnlyTheCloseButtonScrollsTheRosterBackToWhereItStood) {
    auto roster = std::dynamic_pointer_cast<HeroCollectWindow>(windows().getWindow("hero_collect"));
    ASSERT_TRUE(roster && roster->list() && roster->list()->getScrollNode());
    ASSERT_TRUE(roster->nowScrollY());
    const float saved = *roster->nowScrollY();
    engine::NodePtr scroll = roster->list()->getScrollNode();
    scroll->setPositionY(saved - 40);
    windows().closeWindow(window.get());
    ASSERT_TRUE(driver->waitFor(!Condition::window("hero_main"), 60));
    EXPECT_TRUE(roster->isVisible());
    EXPECT_FLOAT_EQ(scroll->getPositionY(), saved - 40);

    ASSERT_TRUE(driver->tap("hero_collect/hero_card_10001001"));
    ASSERT_TRUE(driver->waitForWindow("hero_main", 120));
    ASSERT_TRUE(driver->frames(20));
    const float again = *roster->nowScrollY();
    scroll->setPositionY(again - 40);
    ASSERT_TRUE(driver->tap("hero_main/close"));
    ASSERT_TRUE(driver->waitFor(!Condition::window("hero_main"), 60));
    EXPECT_TRUE(roster->isVisible());
    EXPECT_FLOAT_EQ(scroll->getPositionY(), again);
}

// A roster card shrinks while pressed and comes back on release; dragged 20 points it opens
// nothing, tapped it opens the hero.
TEST_F(HeroPosterTest, ARosterCardShrinksWhilePressedAndADragOpensNothing) {
    ASSERT_TRUE(driver->tap("hero_main/close"));
    ASSERT_TRUE(driver->waitFor(!Condition::window("hero_main"), 60));
    engine::NodePtr card = driver->findNode("hero_collect/hero_card_10001001");
    ASSERT_TRUE(card);
    auto& touches = driver->session().director().getTouchDispatcher();
    const engine::Vec2 at = worldMiddle(card);
    touches.touchBegan(8, at);
    ASSERT_TRUE(driver->frames(1));
    EXPECT_FLOAT_EQ(card->getScale(), HeroCollectWindow::CARD_PRESSED_SCALE);
    // Down from the top of the list, which springs back to where it stood.
    touches.touchMoved(8, {at.x, at.y - 10});
    ASSERT_TRUE(driver->frames(1));
    touches.touchMoved(8, {at.x, at.y - 20});
    ASSERT_TRUE(driver->frames(1));
    touches.touchEnded(8, {at.x, at.y - 20});
    ASSERT_TRUE(driver->frames(10));
    EXPECT_FLOAT_EQ(card->getScale(), 1);
    EXPECT_FALSE(windows().isWindowOpen("hero_main")) << "a drag opens nothing";
    ASSERT_TRUE(driver->frames(60));
    ASSERT_TRUE(driver->tap("hero_collect/hero_card_10001001"));
    EXPECT_TRUE(driver->waitForWindow("hero_main", 120));
}

}  // namespace
}  // namespace ozu
