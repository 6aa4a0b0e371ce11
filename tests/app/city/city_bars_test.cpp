// The bars over the city as a player meets them against the development server: the bottom row
// folding under full-screen windows with its counted mark, the guild gate, the counters of the
// top-right bar and the badge of the top-left one.
#include <gtest/gtest.h>

#include "app/city/windows/main_bottom_window.h"
#include "app/city/windows/main_top_left_window.h"
#include "app/city/windows/main_top_right_window.h"
#include "app/core/enum_value.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/tables/window_table.h"
#include "app/ui/asset_loader.h"
#include "city_support.h"
#include "engine/audio/recording_audio.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "support/screen_box.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace ozu::test {
namespace {

void mark(ClientDriver& driver, int index, bool show) {
    driver.context().dispatcher().dispatchEvent(
        Event(event::MAIN_SCENE_BOTTOM_NOTIFY, {{"index", index}, {"show", show}}));
}

bool pointShown(ClientDriver& driver, const char* button) {
    engine::NodePtr point = driver.findNode(std::string("main_bottom_main/") + button + "/red_point");
    return point && point->isVisible();
}

// A full-screen window folds the row and the fold button counts the red points; a second one
// keeps it folded when the first closes; brought out over a window the row stands on the dim
// layer, and a tap beside it folds it again; the last window closing brings it back.
TEST(BottomBar, FullScreenWindowsFoldTheRowAndTheLastOneClosingBringsItBack) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* bar = windowOf<MainBottomWindow>(driver, "main_bottom_main");
    ASSERT_NE(bar, nullptr);
    WindowManager& windows = driver.context().windowManager();
    for (int i = 1; i <= 5; ++i) mark(driver, i, i == 2 || i == 4);
    // A position the row does not have changes nothing.
    mark(driver, 6, true);
    mark(driver, 0, true);
    EXPECT_FALSE(pointShown(driver, "hero_btn"));
    EXPECT_FALSE(bar->isFolded());
    EXPECT_FALSE(bar->countedMark());

    windows.openWindow("hero_collect");
    ASSERT_TRUE(driver.frames(15));
    EXPECT_TRUE(bar->isFolded());
    EXPECT_EQ(bar->layerNum(), 1);
    EXPECT_EQ(bar->countedMark(), 2);
    EXPECT_FALSE(bar->require("row_buttons")->isVisible());
    // A mark that arrives while folded is counted at once.
    mark(driver, 5, true);
    EXPECT_EQ(bar->countedMark(), 3);
    ASSERT_TRUE(driver.screenshot("bottom_bar_folded"));

    windows.openWindow("summon");
    ASSERT_TRUE(driver.frames(15));
    EXPECT_EQ(bar->layerNum(), 2);
    windows.closeWindow("summon");
    ASSERT_TRUE(driver.frames(15));
    EXPECT_EQ(bar->layerNum(), 1);
    EXPECT_TRUE(bar->isFolded());

    ASSERT_TRUE(driver.tap("main_bottom_main/function_btn"));
    ASSERT_TRUE(driver.frames(15));
    EXPECT_FALSE(bar->isFolded());
    EXPECT_TRUE(bar->hasDimLayer());
    EXPECT_FALSE(bar->countedMark());
    ASSERT_TRUE(driver.tap(engine::Vec2{640, 400}));
    ASSERT_TRUE(driver.frames(15));
    EXPECT_TRUE(bar->isFolded());
    EXPECT_FALSE(bar->hasDimLayer());
    EXPECT_TRUE(windows.isWindowOpen("hero_collect")) << "the tap beside the row is the dim layer's";

    windows.closeWindow("hero_collect");
    ASSERT_TRUE(driver.frames(15));
    EXPECT_EQ(bar->layerNum(), 0);
    EXPECT_FALSE(bar->isFolded());
    EXPECT_TRUE(bar->require("row_buttons")->isVisible());
    EXPECT_FALSE(bar->countedMark());
    bar->addLayerNum(-3);
    EXPECT_EQ(bar->layerNum(), 0);
}

// The bar makes the models its buttons and points read as it is created: opened at the login
// screen, before anything else has made them.
TEST(BottomBar, TheBarMakesTheModelsItReadsWhenItIsCreated) {
    DevServerHost server;
    ClientDriver::Options options;
    options.serverUrl = server.url();
    ClientDriver driver(options);
    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(driver.waitForWindow("login", 600));
    const ModelType types[] = {ModelType::SOCIAL_SYSTEM, ModelType::GNF_GUIDE, ModelType::SELF_PLAYER,
                               ModelType::RANK_LIST, ModelType::ACTIVITIES};
    int missing = 0;
    for (ModelType type : types) missing += driver.context().models().existing(type) == nullptr;
    ASSERT_GT(missing, 0) << "the login screen has made them all already";
    driver.context().windowManager().openWindow("main_bottom_main");
    ASSERT_TRUE(driver.waitForWindow("main_bottom_main", 60));
    for (ModelType type : types) EXPECT_NE(driver.context().models().existing(type), nullptr) << wire(type);
}

// The hero button takes its own red point away; the row's buttons open their screens.
TEST(BottomBar, TheRowButtonsOpenTheirScreensAndTheHeroTapClearsItsPoint) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    WindowManager& windows = driver.context().windowManager();
    mark(driver, 1, true);
    ASSERT_TRUE(pointShown(driver, "hero_btn"));
    struct Case {
        const char* button;
        const char* window;
    } cases[] = {{"hero_btn", "hero_collect"},
                 {"bag_btn", "backpack"},
                 {"task_btn", "mission_window"},
                 {"social_btn", "social_system"},
                 {"guild_btn", "toast_color"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(driver.tap(std::string("main_bottom_main/") + c.button)) << c.button;
        EXPECT_TRUE(driver.waitForWindow(c.window, 120)) << c.button;
        ASSERT_TRUE(driver.waitForNetwork(300));
        ASSERT_TRUE(driver.frames(20));
        EXPECT_TRUE(driver.screenshot(std::string("bottom_") + c.button));
        windows.closeWindow(c.window, {}, {.skipAnimation = true});
        ASSERT_TRUE(driver.frames(20));
        EXPECT_TRUE(std::string(c.button) != "hero_btn" || !pointShown(driver, "hero_btn"));
    }
}

// Below the guild's level the guild button only says when it opens; from it, a player without a
// guild is offered to found one.
TEST(BottomBar, TheGuildButtonOpensTheGuildFromItsLevelAndOnlySaysWhenBelowIt) {
    DevServerHost server;
    {
        ClientDriver first(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(first));
    }
    for (const auto& [lev, opens] : {std::pair{31LL, false}, std::pair{32LL, true}}) {
        setPlayerField(server, "dev", "lev", lev);
        setPlayerField(server, "dev", "exp", 0);
        ClientDriver driver(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(driver));
        WindowManager& windows = driver.context().windowManager();
        ASSERT_TRUE(driver.tap("main_bottom_main/guild_btn"));
        ASSERT_TRUE(driver.frames(2));
        // The guild is loaded first.
        ASSERT_TRUE(driver.waitForNetwork());
        ASSERT_TRUE(driver.frames(5));
        EXPECT_EQ(windows.isWindowOpen("guild_create"), opens) << lev;
        WindowPtr toast = windows.getWindow("toast_color");
        ASSERT_EQ(toast != nullptr, !opens) << lev;
        if (!toast) continue;
        const nlohmann::json messages = toast->openParams().value("messages", nlohmann::json::array());
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[1].value("message", ""), "32");
        EXPECT_EQ(messages[2].value("message", ""), windows.hooks().translate("FUNC_OPEN"));
    }
}

TEST(TopRightBar, EnergyIsRedBelowSixBrownBelowTheLimitAndYellowFromIt) {
    const struct {
        long long energy, limit;
        fontType type;
    } cases[] = {
        {0, 60, fontType::RED},         {5, 60, fontType::RED},           {6, 60, fontType::BROWN_DESC},
        {59, 60, fontType::BROWN_DESC}, {60, 60, fontType::YELLOW_LIGHT}, {500, 60, fontType::YELLOW_LIGHT},
        {5, 4, fontType::RED}};
    for (const auto& c : cases)
        EXPECT_EQ(MainTopRightWindow::energyFontType(c.energy, c.limit), wire(c.type))
            << c.energy << "/" << c.limit;
}

// The golden hand opens from level 12; at 11 the mana counter only says when.
TEST(TopRightBar, TheManaCounterOpensTheGoldenHandFromLevelTwelve) {
    DevServerHost server;
    {
        ClientDriver first(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(first));
    }
    for (const auto& [lev, opens] : {std::pair{11LL, false}, std::pair{12LL, true}}) {
        // The level follows the experience at login: both are set.
        setPlayerField(server, "dev", "lev", lev);
        setPlayerField(server, "dev", "exp", 0);
        ClientDriver driver(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(driver));
        ASSERT_TRUE(driver.tap("main_top_right/mana_click"));
        ASSERT_TRUE(driver.frames(10));
        WindowManager& windows = driver.context().windowManager();
        EXPECT_EQ(windows.isWindowOpen("golden_hand"), opens) << lev;
        EXPECT_EQ(windows.isWindowOpen("toast"), !opens) << lev;
    }
}

// The dormant first-charge badge: shown while the first store award is to be had, its tap opens
// what the city's first-charge button opens; with the close flag it hides and the avatar's
// container takes its width of 300.
TEST(TopLeftBar, TheFirstChargeBadgeOpensTheOfferAndHidesOnClose) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    WindowManager& windows = driver.context().windowManager();
    auto bar = std::dynamic_pointer_cast<MainTopLeftWindow>(windows.getWindow("main_top_left"));
    ASSERT_TRUE(bar);
    ASSERT_TRUE(driver.expect(Condition::visible("first_btn"))) << "dev has not taken the first award";
    ASSERT_TRUE(driver.tap("first_btn"));
    ASSERT_TRUE(driver.waitForNetwork(600));
    ASSERT_TRUE(driver.frames(5));
    const std::string offer = windows.isWindowOpen("first_charge") ? "first_charge" : "vip";
    ASSERT_TRUE(windows.isWindowOpen(offer));
    windows.closeWindow(offer);
    ASSERT_TRUE(driver.frames(5));

    bar->showFirstCharge();
    ASSERT_TRUE(driver.waitForNetwork(600));
    engine::NodePtr effect = driver.findNode("main_top_left/first_charge_effect");
    ASSERT_TRUE(effect && effect->isVisible());
    EXPECT_EQ(effect->getPosition(), (engine::Vec2{380, 630}));
    ASSERT_TRUE(driver.tap("main_top_left/first_charge_area"));
    ASSERT_TRUE(driver.waitForNetwork(600));
    ASSERT_TRUE(driver.frames(5));
    EXPECT_TRUE(windows.isWindowOpen(offer));
    windows.closeWindow(offer);
    ASSERT_TRUE(driver.frames(5));

    bar->showFirstCharge(true);
    ASSERT_TRUE(driver.waitForNetwork(600));
    EXPECT_FALSE(effect->isVisible());
    EXPECT_FLOAT_EQ(driver.findNode("main_top_left/avatar_container")->getContentSize().width, 300);
}

// The plus buttons shrink to 0.9 while pressed and come back on a cancel.
TEST(TopRightBar, ThePlusButtonsShrinkWhilePressed) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    engine::TouchDispatcher& touches = driver.session().director().getTouchDispatcher();
    int id = 1;
    for (const char* name : {"mana_btn", "crystal_add_btn", "power_add_btn"}) {
        engine::NodePtr plus = driver.findNode(std::string("main_top_right/") + name);
        ASSERT_TRUE(plus) << name;
        const engine::Size s = plus->getContentSize();
        touches.touchBegan(id, plus->convertToWorldSpace({s.width / 2, s.height / 2}));
        ASSERT_TRUE(driver.frames(1));
        EXPECT_FLOAT_EQ(plus->getScale(), MainTopRightWindow::PLUS_PRESSED_SCALE) << name;
        touches.touchCancelled(id++);
        ASSERT_TRUE(driver.frames(1));
        EXPECT_FLOAT_EQ(plus->getScale(), 1) << name;
    }
}

// Closing either top bar sets the effects' volume back to the stored sound switch.
TEST(TopBars, ClosingABarRestoresTheStoredEffectsVolume) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* audio = dynamic_cast<engine::RecordingAudio*>(&engine::audio());
    ASSERT_NE(audio, nullptr);
    const float stored = static_cast<float>(driver.context().db().settings()->getSoundEffect());
    for (const char* bar : {"main_top_right", "main_top_left"}) {
        audio->setEffectsVolume(0.25f);
        driver.context().windowManager().closeWindow(bar);
        ASSERT_TRUE(driver.frames(2));
        EXPECT_EQ(audio->effectsVolume(), stored) << bar;
    }
}

// The fold button stays in view over full-screen windows (the row comes out over them), so none of
// them may put a control under it or its badge.
TEST(BottomBar, NoFullScreenWindowPutsAControlUnderTheFoldButton) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    WindowManager& windows = driver.context().windowManager();
    engine::NodePtr fold = driver.findNode("main_bottom_main/function_btn");
    ASSERT_TRUE(fold);
    engine::Rect corner = screenBox(*fold);
    // The counted badge stands on the button's upper left corner.
    corner.origin.x -= 12;
    corner.size.width += 12;
    corner.size.height += 16;
    const WindowTable& table = windows.windows();
    int pages = 0;
    for (const std::string& name : table.windowNames()) {
        if (!table.showFunction(name)) continue;
        const auto hidden = table.hideNames(name);
        if (hidden && std::find(hidden->begin(), hidden->end(), "main_bottom_main") != hidden->end())
            continue;
        const auto res = table.resource(name);
        engine::NodePtr layout = res ? windows.assets().loadNodeFromJson(*res) : nullptr;
        if (!layout) continue;
        ++pages;
        std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& node) {
            if (std::dynamic_pointer_cast<engine::Button>(node)) {
                EXPECT_FALSE(screenBox(*node).intersectsRect(corner)) << name << "/" << node->getName();
            }
            for (const engine::NodePtr& child : node->getChildren()) walk(child);
        };
        walk(layout);
    }
    EXPECT_GT(pages, 0);
}

// The activity buttons' captions stand under their icons, not over the pictures' lower edge.
TEST(ActivityButtons, EachCaptionStandsUnderItsIcon) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    int shown = 0;
    for (const char* name :
         {"invite_btn", "first_btn", "sign_btn", "activity_btn", "rank_btn", "world_boss_btn", "mail_btn"}) {
        engine::NodePtr button = driver.findNode(std::string("main_building_main/") + name);
        ASSERT_TRUE(button) << name;
        if (!button->isVisible()) continue;
        ++shown;
        engine::NodePtr caption = button->getChildByName("caption");
        ASSERT_TRUE(caption) << name;
        EXPECT_LE(screenBox(*caption).getMaxY(), screenBox(*button).getMinY() + 0.5f) << name;
    }
    EXPECT_GE(shown, 4);
    EXPECT_TRUE(driver.screenshot("city_activity_captions"));
}

// Seven-digit gold and crystals stand clear of their counter's icon and plus button.
TEST(TopRightBar, SevenDigitCountersStayBetweenTheirIconAndPlusButton) {
    DevServerHost server;
    {
        ClientDriver first(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(first));
    }
    setPlayerField(server, "dev", "mana", 8'888'888);
    setPlayerField(server, "dev", "crystal", 8'888'888);
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    for (const auto& [text, icon, plus] : {std::tuple{"mana_text", "mana_icon", "mana_btn"},
                                           std::tuple{"crystal_text", "crystal_icon", "crystal_add_btn"}}) {
        SCOPED_TRACE(text);
        auto label =
            std::dynamic_pointer_cast<engine::Label>(driver.findNode(std::string("main_top_right/") + text));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), "8,888,888");
        const engine::Rect box = screenBox(*label);
        EXPECT_FALSE(box.intersectsRect(screenBox(*driver.findNode(std::string("main_top_right/") + icon))));
        EXPECT_FALSE(box.intersectsRect(screenBox(*driver.findNode(std::string("main_top_right/") + plus))));
    }
    EXPECT_TRUE(driver.screenshot("top_bar_seven_digits"));
}

// The badge shows the name and "LV" with the level, and a level-up refills it.
TEST(TopLeftBar, TheBadgeShowsThePlayerAndRefillsOnALevelUp) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    const std::string lv = driver.context().windowManager().hooks().translate("LV");
    EXPECT_TRUE(driver.expect(Condition::textOf("main_top_left/level_txt", lv + "30")));
    EXPECT_TRUE(driver.expect(Condition::textOf("main_top_left/name_text", "dev指揮官")));
    EXPECT_TRUE(driver.expect(Condition::textOf("main_top_left/vip_number", "3")));
    // The VIP number is written in the "vip" bitmap font.
    auto vip = std::dynamic_pointer_cast<engine::Label>(driver.findNode("main_top_left/vip_number"));
    ASSERT_TRUE(vip);
    EXPECT_TRUE(vip->isBitmapFont());
    EXPECT_EQ(vip->getFontFile(), "fonts/vip.fnt");
    // Centred on its point, it stays inside the badge.
    const engine::Rect number = screenBox(*vip), badge = screenBox(*driver.findNode("main_top_left/vip_bg"));
    EXPECT_TRUE(badge.containsPoint({number.getMinX(), number.getMinY()}) &&
                badge.containsPoint({number.getMaxX(), number.getMaxY()}))
        << number.getMinX() << "," << number.getMinY() << " to " << number.getMaxX() << ","
        << number.getMaxY();
    auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    self->lev = 31;
    driver.context().dispatcher().dispatchEvent(Event(event::PLAYER_LEVEL_UP));
    EXPECT_TRUE(driver.expect(Condition::textOf("main_top_left/level_txt", lv + "31")));
    ASSERT_TRUE(driver.tap("main_top_left/vip_bg"));
    EXPECT_TRUE(driver.waitForWindow("vip", 120));
}

}  // namespace
}  // namespace ozu::test
