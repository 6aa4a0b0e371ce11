// The city as a player meets it: logged in against a development server, the map dragged, the
// campaign building tapped, and the walls as each player sees them.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/app_context.h"
#include "app/city/windows/main_building_window.h"
#include "app/common/ui/window_manager.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

testing::AssertionResult inCity(test::ClientDriver& driver) {
    if (auto r = driver.start(); !r) return r;
    if (auto r = driver.waitForWindow("main_building_main", 1800); !r) return r;
    if (auto r = driver.waitForNetwork(600); !r) return r;
    return driver.frames(45);
}

MainBuildingWindow* city(test::ClientDriver& driver) {
    return dynamic_cast<MainBuildingWindow*>(driver.context().windowManager().getWindow("main_building_main").get());
}

test::ClientDriver::Options loginAs(const test::DevServerHost& server, const std::string& account) {
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = account;
    return options;
}

// A drag that ends 20 points from where it began is no tap; at 19 the building opens.
TEST(CityMap, TheCampaignBuildingOpensOnlyForATouchThatStayedWithinTwentyPoints) {
    test::DevServerHost server;
    test::ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    // The campaign building stands south of where the map starts.
    ASSERT_TRUE(driver.drag(engine::Vec2{640, 300}, {0, 250}));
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
        long long id;
        std::array<bool, 10> walls;
        bool mask1, mask2;
    } cases[] = {
        // The first new account is odd; at level 1 it has no building of the outer rings open.
        {"scout", 100001, {true, false, false, true, false, false, true, false, false, false}, true, true},
        {"ranger", 100002, {false, false, true, true, true, true, true, true, true, true}, false, false},
    };
    for (const Case& c : cases) {
        test::ClientDriver driver(loginAs(server, c.account));
        ASSERT_TRUE(inCity(driver)) << c.account;
        MainBuildingWindow* window = city(driver);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(driver.context().startup().mainScenePlayer.value_or(0), c.id);
        EXPECT_EQ(window->wallsOpen(), c.walls) << c.account;
        for (int i = 0; i < MainBuildingWindow::WALL_COUNT; ++i)
            EXPECT_EQ(window->require("walls_" + std::to_string(i + 1))->isVisible(), c.walls[i]) << c.account << i;
        EXPECT_EQ(window->require("mask_1")->isVisible(), c.mask1) << c.account;
        EXPECT_EQ(window->require("mask_2")->isVisible(), c.mask2) << c.account;
        EXPECT_TRUE(window->require("mask_3")->isVisible());
        EXPECT_TRUE(driver.screenshot(std::string("city_") + c.account + ".png"));
    }
}

}  // namespace
}  // namespace ozu
