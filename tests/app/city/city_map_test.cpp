// The city as a player meets it: logged in against a development server, the map dragged, the
// campaign building tapped, and the walls as each player sees them.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/app_context.h"
#include "app/city/windows/main_building_window.h"
#include "app/model/model_access.h"
#include "app/ui/window_manager.h"
#include "city_support.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

testing::AssertionResult mapInCity(test::ClientDriver& driver) {
    if (auto r = driver.start(); !r) return r;
    if (auto r = driver.waitForWindow("main_building_main", 1800); !r) return r;
    if (auto r = driver.waitForNetwork(600); !r) return r;
    return driver.frames(45);
}

MainBuildingWindow* city(test::ClientDriver& driver) {
    return dynamic_cast<MainBuildingWindow*>(
        driver.context().windowManager().getWindow("main_building_main").get());
}

test::ClientDriver::Options mapLoginAs(const test::DevServerHost& server, const std::string& account) {
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = account;
    return options;
}

// A drag that ends 20 points from where it began is no tap; at 19 the building opens.
TEST(CityMap, TheCampaignBuildingOpensOnlyForATouchThatStayedWithinTwentyPoints) {
    test::DevServerHost server;
    test::ClientDriver driver(mapLoginAs(server, "dev"));
    ASSERT_TRUE(mapInCity(driver));
    ASSERT_TRUE(driver.closeSignIn()) << "the veteran has not signed today";
    // The campaign building stands south of where the map starts, under the chat bar's quarantine
    // bubble unless the map moves it east as well.
    ASSERT_TRUE(driver.drag(engine::Vec2{640, 300}, {250, 250}));
    ASSERT_TRUE(driver.frames(5));
    ASSERT_TRUE(driver.drag("my_map/build_21", {20, 0}));
    ASSERT_TRUE(driver.frames(30));
    EXPECT_TRUE(driver.expect(!Condition::window("campaign_map")));
    ASSERT_TRUE(driver.drag("my_map/build_21", {-19, 0}));
    EXPECT_TRUE(driver.waitForWindow("campaign_map", 120));
}

TEST(CityMap, AnEvenPlayerSeesTheWholeWalledCityAndAnOddOneTheFirstRing) {
    test::DevServerHost server;
    struct Case {
        const char* account;
        bool odd;
        std::array<bool, 10> walls;
        bool mask1, mask2;
    } cases[] = {
        // The first new account is odd; at level 1 it has no building of the outer rings open.
        {"scout", true, {true, false, false, true, false, false, true, false, false, false}, true, true},
        {"ranger", false, {false, false, true, true, true, true, true, true, true, true}, false, false},
    };
    for (const Case& c : cases) {
        test::ClientDriver driver(mapLoginAs(server, c.account));
        ASSERT_TRUE(mapInCity(driver)) << c.account;
        MainBuildingWindow* window = city(driver);
        ASSERT_NE(window, nullptr);
        const long long id = driver.context().startup().mainScenePlayer.value_or(0);
        ASSERT_EQ(id, server.playerId(c.account));
        ASSERT_EQ(id % 2 == 1, c.odd) << id;
        EXPECT_EQ(window->wallsOpen(), c.walls) << c.account;
        for (int i = 0; i < MainBuildingWindow::WALL_COUNT; ++i)
            EXPECT_EQ(window->require("walls_" + std::to_string(i + 1))->isVisible(), c.walls[i])
                << c.account << i;
        EXPECT_EQ(window->require("mask_1")->isVisible(), c.mask1) << c.account;
        EXPECT_EQ(window->require("mask_2")->isVisible(), c.mask2) << c.account;
        EXPECT_TRUE(window->require("mask_3")->isVisible());
        // A new player's opening crawl covers the city; the picture is of the city beneath it.
        driver.context().windowManager().closeWindow("start_guide", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver.frames(5));
        EXPECT_TRUE(driver.screenshot(std::string("city_") + c.account));
    }
}

// At level 15 an odd player has building 19 of the second ring open and building 6 of the same ring
// closed. Building 6 comes first in id order, yet it stands inside the walls building 19 opens: it
// is judged once the stage is settled, at its own place and enabled, not in ruins.
TEST(CityMap, ABuildingIsJudgedAgainstTheSettledWallStage) {
    test::DevServerHost server;
    {
        test::ClientDriver first(mapLoginAs(server, "scout"));
        ASSERT_TRUE(mapInCity(first));
    }
    auto raise = server.server().store().prepare(
        "UPDATE players SET record = json_set(record, '$.lev', 15) WHERE player_id = ?");
    raise.bind(1, server.playerId("scout"));
    raise.run();
    test::ClientDriver driver(mapLoginAs(server, "scout"));
    ASSERT_TRUE(mapInCity(driver));
    MainBuildingWindow* window = city(driver);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isBuildingOpen(19));
    ASSERT_FALSE(window->isBuildingOpen(6));
    EXPECT_EQ(window->nowWallsLevel(), 2);
    auto six = std::dynamic_pointer_cast<IrregularButton>(driver.findNode("my_map/build_6"));
    ASSERT_TRUE(six);
    EXPECT_TRUE(six->isButtonEnabled());
    EXPECT_EQ(six->getPosition(), (engine::Vec2{1720.5f, 880.25f}));
    // Its own picture (open or shut by the shops' list), not the ruins.
    EXPECT_TRUE(six->getImage(engine::PushButton::State::NORMAL).starts_with("images/buildings/build_6_"))
        << six->getImage(engine::PushButton::State::NORMAL);
}

// The guide progress's new buildings, as the tutorial will keep them.
class NewBuildings : public NewBuildingAccess {
public:
    explicit NewBuildings(std::vector<long long> ids) : ids(std::move(ids)) {}
    std::vector<long long> openBuildIDs() const override { return ids; }
    bool removeBuildID(long long id) override {
        removed.push_back(id);
        return std::erase(ids, id) > 0;
    }
    void setBuildIDs(const std::vector<long long>& all) override { ids = all; }
    std::vector<long long> ids, removed;
};

// A new building carries its ring and hand until its first click; the tower never does. A closed
// building inside the walls (building 11 opens at level 55) says what opens it and opens nothing.
TEST(CityMap, NewBuildingsAreRingedUntilClickedAndAClosedOneSaysWhatOpensIt) {
    test::DevServerHost server;
    auto marks = std::make_shared<NewBuildings>(std::vector<long long>{11, 24});
    setModelAccess(ModelType::SELF_PLAYER, marks);
    struct Clear {
        ~Clear() { clearModelAccess(); }
    } clear;
    test::ClientDriver driver(mapLoginAs(server, "dev"));
    ASSERT_TRUE(mapInCity(driver));
    ASSERT_TRUE(driver.closeSignIn()) << "the veteran has not signed today";
    EXPECT_TRUE(driver.findNode("my_map/circle_11"));
    EXPECT_TRUE(driver.findNode("my_map/hand_11"));
    EXPECT_FALSE(driver.findNode("my_map/circle_24"));
    MainBuildingWindow* window = city(driver);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->isBuildingOpen(11));
    ASSERT_TRUE(window->buildingInWalls(11));

    // Where the map first stands, the chat strip lies over the building: a player drags it clear.
    test::centreBuilding(driver, 11);
    ASSERT_TRUE(driver.frames(2));
    ASSERT_TRUE(driver.tap("my_map/build_11"));
    ASSERT_TRUE(driver.frames(3));
    EXPECT_EQ(marks->removed, std::vector<long long>{11});
    EXPECT_FALSE(driver.findNode("my_map/circle_11"));
    EXPECT_FALSE(driver.findNode("my_map/hand_11"));
    WindowPtr hint = driver.context().windowManager().getWindow("toast_color");
    ASSERT_TRUE(hint);
    const nlohmann::json messages = hint->openParams().value("messages", nlohmann::json::array());
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].value("message", ""), "55");
    EXPECT_EQ(messages[2].value("message", ""),
              driver.context().windowManager().hooks().translate("FUNC_OPEN"));
}

}  // namespace
}  // namespace ozu
