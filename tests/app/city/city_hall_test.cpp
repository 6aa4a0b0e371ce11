// The city hall and its level-up screen as a player meets them against the development server, and
// what a tap on each building opens.
#include <gtest/gtest.h>

#include "app/city/windows/building_lev_up_window.h"
#include "app/city/windows/city_hall_window.h"
#include "app/core/event_names.h"
#include "app/core/server_time.h"
#include "app/core/subscription.h"
#include "app/model/event_centre.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/build_func_table.h"
#include "app/ui/widgets/ui_list_view.h"
#include "city_support.h"
#include "devserver/dev_player.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/list_view.h"
#include "engine/nodes/push_button.h"
#include "engine/scene/director.h"
#include "support/screen_box.h"

#include <cmath>
#include <functional>
#include <map>

namespace ozu::test {
namespace {

using Kind = LevUpCondition::Kind;

// The dev player at level 99, where the city hall stands open; the fields given set in the store.
void prepareDev(DevServerHost& server, std::initializer_list<std::pair<const char*, long long>> fields = {}) {
    {
        ClientDriver first(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(first));
    }
    setPlayerField(server, "dev", "lev", 99);
    for (const auto& [path, value] : fields) setPlayerField(server, "dev", path, value);
}

std::string text(ClientDriver& driver, const std::string& path) {
    auto label = std::dynamic_pointer_cast<engine::Label>(driver.findNode(path));
    return label ? label->getString() : "(no label " + path + ")";
}

testing::AssertionResult openLevelUp(ClientDriver& driver) {
    centreBuilding(driver, 8);
    if (auto r = driver.tap("my_map/build_8"); !r) return r;
    if (auto r = driver.waitForWindow("city_hall", 120); !r) return r;
    if (auto r = driver.frames(20); !r) return r;
    if (auto r = driver.tap("city_hall/lev_up_btn"); !r) return r;
    if (auto r = driver.waitForWindow("building_lev_up", 120); !r) return r;
    if (auto r = driver.waitForNetwork(300); !r) return r;
    return driver.frames(20);
}

// Whether two boxes share more than an edge.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// On the upgrade-now control the crystal and the price stand side by side, on one line under the
// caption, all three within the control, whatever the price's width.
testing::AssertionResult priceBesideItsCrystal(ClientDriver& driver) {
    engine::NodePtr control = driver.findNode("building_lev_up/lev_up_now");
    engine::NodePtr caption = driver.findNode("building_lev_up/lev_up_now_txt");
    engine::NodePtr icon = driver.findNode("building_lev_up/price_icon");
    engine::NodePtr price = driver.findNode("building_lev_up/lev_up_price");
    if (!control || !caption || !icon || !price) return testing::AssertionFailure() << "a node is missing";
    const engine::Rect box = screenBox(*control), c = screenBox(*caption), i = screenBox(*icon),
                       p = screenBox(*price);
    if (overlap(i, p) || i.getMaxX() > p.getMinX())
        return testing::AssertionFailure()
               << "the crystal [" << i.getMinX() << ", " << i.getMaxX() << "] is not left of the price ["
               << p.getMinX() << ", " << p.getMaxX() << "]";
    if (std::abs(i.getMidY() - p.getMidY()) > 1)
        return testing::AssertionFailure()
               << "the crystal stands at " << i.getMidY() << ", the price at " << p.getMidY();
    if (overlap(i, c) || overlap(p, c))
        return testing::AssertionFailure()
               << "the caption [" << c.getMinY() << ", " << c.getMaxY() << "] is covered by [" << i.getMinY()
               << ", " << i.getMaxY() << "] or [" << p.getMinY() << ", " << p.getMaxY() << "]";
    if (!inside(i, box) || !inside(p, box) || !inside(c, box))
        return testing::AssertionFailure() << "a part hangs out of the control";
    return testing::AssertionSuccess();
}

// What the next level asks, shown for the shipped city-hall rows.
TEST(BuildingLevUp, TheCityHallsNextLevelShowsItsRowsTimeAndPrice) {
    const struct Case {
        long long lev;
        std::vector<LevUpCondition> conditions;
        const char* time;
        const char* price;
        bool purseShort;
    } cases[] = {
        {1,
         {{Kind::RESOURCE, 9, 2800},
          {Kind::RESOURCE, 10, 2800},
          {Kind::OTHER_LEV, 12, 1},
          {Kind::OTHER_LEV, 9, 1}},
         "00:03",
         "1",
         false},
        {3,
         {{Kind::RESOURCE, 9, 6290},
          {Kind::RESOURCE, 10, 6290},
          {Kind::OTHER_LEV, 12, 3},
          {Kind::OTHER_LEV, 16, 3}},
         "13:35",
         "12",
         true},
        // The longest level and the widest price.
        {29,
         {{Kind::RESOURCE, 9, 231000000}, {Kind::RESOURCE, 10, 231000000}, {Kind::OTHER_LEV, 12, 29}},
         "27d 04:36:14",
         "5739",
         true},
        // At the top level nothing is asked and nothing costs.
        {30, {}, "00:00", "0", false},
    };
    for (const Case& c : cases) {
        DevServerHost server;
        prepareDev(server, {{"_buildings.\"8\".lev", c.lev}});
        ClientDriver driver(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(driver));
        ASSERT_TRUE(openLevelUp(driver)) << c.lev;
        auto* window = windowOf<BuildingLevUpWindow>(driver, "building_lev_up");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->conditions(), c.conditions) << c.lev;
        WindowManager& windows = driver.context().windowManager();
        const std::string needTime =
            windows.hooks().translate("NEED_TIME") + windows.hooks().translate("COLON");
        EXPECT_EQ(text(driver, "building_lev_up/need_time"), needTime + c.time) << c.lev;
        EXPECT_EQ(text(driver, "building_lev_up/lev_up_price"), c.price) << c.lev;
        EXPECT_EQ(text(driver, "building_lev_up/lev_text"), std::to_string(c.lev) + "/30") << c.lev;
        // The food and wood rows are red while the purse is short.
        engine::NodePtr cross = driver.findNode("condition_1/red_cross");
        EXPECT_EQ(cross && cross->isVisible(), c.purseShort) << c.lev;
        // A resource row has no button: its cross stands in the button's place.
        if (engine::NodePtr button = driver.findNode("condition_1/btn"); cross && button) {
            EXPECT_EQ(cross->getPositionX(), button->getPositionX()) << c.lev;
        }
        EXPECT_TRUE(priceBesideItsCrystal(driver)) << c.lev;
        ASSERT_TRUE(driver.screenshot("lev_up_" + std::to_string(c.lev)));
    }
}

// The city hall shows the player and five rows, leads to the level-up screen, and an upgrade
// closes that screen, tells the building screens and puts the hall in the queue, whose row counts
// down and leaves once the time has run out.
TEST(BuildingLevUp, AnUpgradeFromTheCityHallJoinsTheQueueAndLeavesItWhenDone) {
    DevServerHost server;
    prepareDev(server);
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    int updates = 0;
    nlohmann::json lastUpdate;
    Subscription heard(driver.context().dispatcher(), event::UPDATE_BUILDING, [&](Event& e) {
        ++updates;
        lastUpdate = e.params;
    });
    ASSERT_TRUE(openLevelUp(driver));
    auto* hall = windowOf<CityHallWindow>(driver, "city_hall");
    ASSERT_NE(hall, nullptr);
    auto rows =
        std::dynamic_pointer_cast<UIListView>(engine::findNodeByName(hall->shared_from_this(), "rows"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->items().size(), 5u);
    EXPECT_TRUE(rows->isBounceable());
    WindowManager& windows = driver.context().windowManager();
    EXPECT_EQ(text(driver, "city_hall/level_text"), windows.hooks().translate("LV") + "99");

    ASSERT_TRUE(driver.tap("building_lev_up/lev_up_btn"));
    ASSERT_TRUE(driver.waitFor(!Condition::window("building_lev_up"), 120));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(lastUpdate.value("building", 0LL), 8);
    auto stored = storedPlayer(server, "dev");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("_buildings")["8"].value("need_time", 0LL), 3);
    EXPECT_EQ(stored->get("food"), 0);

    ASSERT_TRUE(driver.tap("city_hall/lev_up_btn"));
    ASSERT_TRUE(driver.waitForWindow("building_lev_up", 120));
    ASSERT_TRUE(driver.waitForNetwork(300));
    ASSERT_TRUE(driver.frames(5));
    auto* window = windowOf<BuildingLevUpWindow>(driver, "building_lev_up");
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->conditions().empty());
    std::size_t queue = 0;
    for (const LevUpCondition& c : window->conditions())
        queue += c.kind == Kind::BUILDING_LIST && c.subtype == 8;
    EXPECT_EQ(queue, 1u);
    ASSERT_TRUE(driver.screenshot("lev_up_queue"));
    // Four seconds on (the client's clock as the next answer would set it) and the one-second tick
    // later, the row has gone.
    server.clock().advance(4);
    ServerTime& clock = driver.context().serverTime();
    clock.resetServerTime(static_cast<double>(clock.getServerTime().value_or(0) + 4));
    ASSERT_TRUE(driver.frames(35));
    for (const LevUpCondition& c : window->conditions()) EXPECT_NE(c.kind, Kind::BUILDING_LIST);
}

// A refused upgrade still closes the screen and tells the building screens; the model keeps the
// record the store still has.
TEST(BuildingLevUp, ARefusedUpgradeClosesTheScreenAndChangesNoRecord) {
    DevServerHost server;
    prepareDev(server, {{"wood", 0}});
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    int updates = 0;
    Subscription heard(driver.context().dispatcher(), event::UPDATE_BUILDING, [&](Event&) { ++updates; });
    ASSERT_TRUE(openLevelUp(driver));
    ASSERT_TRUE(driver.tap("building_lev_up/lev_up_btn"));
    ASSERT_TRUE(driver.waitFor(!Condition::window("building_lev_up"), 120));
    EXPECT_EQ(updates, 1);
    auto* buildings = driver.context().models().load<EventCentre>(ModelType::EVENTCENTRE);
    ASSERT_NE(buildings->record(8), nullptr);
    EXPECT_EQ(buildings->record(8)->levelInfo.needTime, 0);
    EXPECT_EQ(buildings->record(8)->levelInfo.lev, 1);
    auto stored = storedPlayer(server, "dev");
    EXPECT_EQ(stored->at("_buildings")["8"].value("need_time", 0LL), 0);
    EXPECT_EQ(stored->get("food"), 2800);
}

// Finishing a queued upgrade at once goes ahead with exactly the crystals it costs; one short asks
// for a recharge instead and sends nothing.
TEST(BuildingLevUp, FinishingAtOnceGoesAheadWithExactlyItsPriceAndNotOneShort) {
    DevServerHost server;
    prepareDev(server);
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    ASSERT_TRUE(openLevelUp(driver));
    ASSERT_TRUE(driver.tap("building_lev_up/lev_up_btn"));
    ASSERT_TRUE(driver.waitFor(!Condition::window("building_lev_up"), 120));
    ASSERT_TRUE(driver.tap("city_hall/lev_up_btn"));
    ASSERT_TRUE(driver.waitForWindow("building_lev_up", 120));
    ASSERT_TRUE(driver.waitForNetwork(300));
    auto* window = windowOf<BuildingLevUpWindow>(driver, "building_lev_up");
    ASSERT_NE(window, nullptr);
    auto* buildings = driver.context().models().load<EventCentre>(ModelType::EVENTCENTRE);
    auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const BuildingRecord* hall = buildings->record(8);
    ASSERT_TRUE(hall && hall->levelInfo.needTime > 0);
    const long long price = EventCentre::getUpgradeCost(static_cast<double>(buildings->remainingTime(*hall)));
    ASSERT_GT(price, 0);
    // The queue row's speed-up button, as the player taps it.
    engine::NodePtr speedUp;
    for (std::size_t i = 0; i < window->conditions().size(); ++i)
        if (window->conditions()[i].kind == Kind::BUILDING_LIST && window->conditions()[i].subtype == 8)
            if (auto row = window->conditionRow(i)) speedUp = engine::findNodeByName(row, "btn");
    ASSERT_TRUE(speedUp);
    const engine::Size size = speedUp->getContentSize();
    const engine::Vec2 at = speedUp->convertToWorldSpace({size.width / 2, size.height / 2});
    WindowManager& windows = driver.context().windowManager();
    for (const long long crystals : {price - 1, price}) {
        SCOPED_TRACE(crystals);
        setPlayerField(server, "dev", "crystal", crystals);
        self->crystal = crystals;
        const int sent = server.server().received(mid::SPEED_UP_BUILDING);
        ASSERT_TRUE(driver.tap(Target::at(at)));
        ASSERT_TRUE(driver.waitForWindow("alert", 30));
        ASSERT_TRUE(driver.tap("alert/yes"));
        ASSERT_TRUE(driver.waitForNetwork(300));
        ASSERT_TRUE(driver.frames(5));
        if (crystals < price) {
            EXPECT_TRUE(windows.isWindowOpen("alert")) << "the recharge question";
            EXPECT_EQ(server.server().received(mid::SPEED_UP_BUILDING), sent);
            EXPECT_EQ(storedPlayer(server, "dev")->get("crystal"), crystals);
            windows.closeWindow("alert");
            ASSERT_TRUE(driver.frames(5));
        } else {
            EXPECT_EQ(server.server().received(mid::SPEED_UP_BUILDING), sent + 1);
            EXPECT_EQ(storedPlayer(server, "dev")->get("crystal"), 0);
            EXPECT_EQ(buildings->record(8)->levelInfo.lev, 2);
        }
    }
}

// The level rule lists the farm's thirty levels under the building's description.
TEST(BuildingLevUp, TheDetailButtonOpensTheFarmsLevelTable) {
    DevServerHost server;
    prepareDev(server);
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    ASSERT_TRUE(openLevelUp(driver));
    ASSERT_TRUE(driver.tap("building_lev_up/detail_btn"));
    ASSERT_TRUE(driver.waitForWindow("levup_desc", 60));
    ASSERT_TRUE(driver.frames(10));
    WindowPtr desc = driver.context().windowManager().getWindow("levup_desc");
    auto list = std::dynamic_pointer_cast<UIListView>(engine::findNodeByName(desc, "rows"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items().size(), 30u);
    EXPECT_TRUE(list->isBounceable());
    EXPECT_EQ(text(driver, "levup_desc/desc"), *driver.context().tables().buildFunc->desc(8));
    ASSERT_TRUE(driver.screenshot("levup_desc"));
}

}  // namespace
}  // namespace ozu::test

namespace ozu::test {
namespace {

// What a tap on each open building opens: its screen, the stand-in of a screen still to come, a
// toast, or nothing at all for the farm, the bus, the recycler and the repaired tower.
TEST(BuildingTaps, EveryOpenBuildingAnswersItsTap) {
    DevServerHost server;
    prepareDev(server);
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    ASSERT_NE(city, nullptr);
    WindowManager& windows = driver.context().windowManager();
    const std::map<long long, std::string> expected = {
        {1, "guild_create"},
        {5, ""},
        {6, "shop_window"},
        {7, "shop_window"},
        {8, "city_hall"},
        {10, "daily_practise"},
        {11, "sin_city"},
        {13, ""},
        {15, "summon"},
        {16, "fumo"},
        {18, ""},
        {19, "trasher"},
        {20, "march"},
        {21, "campaign_map"},
        {22, "exercise_window"},
        {24, ""},
    };
    int tapped = 0;
    for (const auto& [id, window] : expected) {
        if (!city->isBuildingOpen(id)) continue;
        ++tapped;
        const std::vector<std::string> before = windows.openWindowNames();
        centreBuilding(driver, id);
        ASSERT_TRUE(driver.frames(2));
        ASSERT_TRUE(driver.tap("my_map/build_" + std::to_string(id))) << id;
        if (!window.empty()) {
            EXPECT_TRUE(driver.waitForWindow(window, 150)) << id;
            ASSERT_TRUE(driver.waitForNetwork(300));
            ASSERT_TRUE(driver.frames(window == "toast" ? 5 : 30));
            ASSERT_TRUE(driver.screenshot("building_" + std::to_string(id)));
        } else {
            ASSERT_TRUE(driver.waitForNetwork(300));
            ASSERT_TRUE(driver.frames(30));
        }
        std::vector<std::string> opened;
        for (const std::string& name : windows.openWindowNames())
            if (std::find(before.begin(), before.end(), name) == before.end() && name != "loading")
                opened.push_back(name);
        EXPECT_TRUE(!window.empty() || opened.empty())
            << id << " opened " << (opened.empty() ? "" : opened.front());
        for (const std::string& name : opened) windows.closeWindow(name, {}, {.skipAnimation = true});
        ASSERT_TRUE(driver.frames(30));
    }
    EXPECT_GE(tapped, 10);
}

// The city hall stands shut below level 15 and opens, with its level-up, from it: a level the
// first chapters give.
TEST(BuildingTaps, TheCityHallOpensAtLevelFifteenWithItsLevelUp) {
    for (long long lev : {14, 15}) {
        SCOPED_TRACE(lev);
        DevServerHost server;
        prepareDev(server, {{"lev", lev}, {"exp", 0}});
        ClientDriver driver(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(driver));
        auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(city->isBuildingOpen(8), lev >= 15);
        if (lev < 15) continue;
        ASSERT_TRUE(openLevelUp(driver));
        EXPECT_EQ(text(driver, "building_lev_up/lev_text"), "1/30");
        ASSERT_TRUE(driver.screenshot("city_hall_at_fifteen"));
    }
}

// The boxes of the buttons shown over the city map: the bars' and the city window's own, off the map.
std::vector<std::pair<std::string, engine::Rect>> controlsOverTheMap(ClientDriver& driver) {
    std::vector<std::pair<std::string, engine::Rect>> out;
    std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& node) {
        if (!node->isVisible() || node->getName() == "my_map") return;
        if (std::dynamic_pointer_cast<engine::PushButton>(node) ||
            std::dynamic_pointer_cast<engine::Button>(node))
            out.emplace_back(node->getName(), screenBox(*node));
        for (const auto& child : node->getChildren()) walk(child);
    };
    for (const char* window : {"main_building_main", "main_top_left", "main_top_right", "main_bottom_main",
                               "main_margin_main", "chat_out_window"})
        if (WindowPtr w = driver.context().windowManager().getWindow(window)) walk(w);
    return out;
}

// Each open building can be brought where the map may stand at rest with its middle on the
// screen, and a finger put down there reaches it, not a bar or margin button above the map.
TEST(BuildingTaps, EveryOpenBuildingTakesAPressWhereTheMapCanShowIt) {
    DevServerHost server;
    prepareDev(server);
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    ASSERT_NE(city, nullptr);
    WindowManager& windows = driver.context().windowManager();
    engine::TouchDispatcher& touches = driver.session().director().getTouchDispatcher();
    int pressed = 0;
    for (long long id = 1; id <= 24; ++id) {
        auto button = std::dynamic_pointer_cast<engine::PushButton>(
            driver.findNode("my_map/build_" + std::to_string(id)));
        if (!button || !button->isButtonEnabled() || !city->isBuildingOpen(id)) continue;
        SCOPED_TRACE(id);
        // As near the screen's middle as the map's edges let it come.
        const engine::Size size = button->getContentSize();
        const engine::Vec2 world = button->convertToWorldSpace({size.width / 2, size.height / 2});
        engine::NodePtr map = city->require("map_size");
        city->mapTouch().reset(
            city->mapTouch().limitXY(map->getPosition() + (engine::Vec2{640, 360} - world), 1));
        ASSERT_TRUE(driver.frames(2));
        const engine::Vec2 at = button->convertToWorldSpace({size.width / 2, size.height / 2});
        // The building's middle, a finger's width each way, lies clear of every button over the map.
        const engine::Rect finger{at.x - 30, at.y - 30, 60, 60};
        for (const auto& [name, box] : controlsOverTheMap(driver))
            EXPECT_FALSE(finger.intersectsRect(box)) << "under " << name << " at " << at.x << "," << at.y;
        const std::vector<std::string> before = windows.openWindowNames();
        touches.touchBegan(7, at);
        ASSERT_TRUE(driver.frames(1));
        engine::NodePtr light = button->getChildByName("light_btn");
        EXPECT_TRUE(light && light->isVisible()) << "a press at " << at.x << "," << at.y << " missed it";
        pressed += light && light->isVisible();
        touches.touchCancelled(7);
        ASSERT_TRUE(driver.frames(5));
        for (const std::string& name : windows.openWindowNames())
            if (std::find(before.begin(), before.end(), name) == before.end())
                windows.closeWindow(name, {}, {.skipAnimation = true});
        ASSERT_TRUE(driver.frames(5));
    }
    EXPECT_GE(pressed, 10);
}

}  // namespace
}  // namespace ozu::test
