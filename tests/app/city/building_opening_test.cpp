// Buildings that open while the city is shown: by a level-up for those without a function, by the
// newly opened functions for the others, raising the walls of their ring.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "city_support.h"

namespace ozu::test {
namespace {

bool has(const std::vector<long long>& ids, long long id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(BuildingOpening, ALevelUpOpensTheBuildingsOfTheLevelsCrossedAndAFunctionItsOwn) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "scout"));
    ASSERT_TRUE(inCity(driver));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    ASSERT_NE(city, nullptr);
    auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_EQ(city->nowWallsLevel(), 1);
    ASSERT_FALSE(has(self->openBuildIDs(), 19));

    // Building 19 opens at level 14 and stands in the second ring.
    city->refreshOpenBuildings({{"oldLev", 13}, {"newLev", 14}, {"newFuncs", nlohmann::json::array()}});
    EXPECT_TRUE(has(city->openBuildNew(), 19));
    EXPECT_TRUE(has(self->openBuildIDs(), 19)) << "kept with the guide progress";
    EXPECT_TRUE(driver.findNode("my_map/circle_19"));
    EXPECT_EQ(city->nowWallsLevel(), 2);

    // The same level again opens nothing more, and building 6 (level 30) waits for its level.
    const std::vector<long long> before = self->openBuildIDs();
    city->refreshOpenBuildings({{"oldLev", 14}, {"newLev", 14}, {"newFuncs", nlohmann::json::array()}});
    EXPECT_EQ(self->openBuildIDs(), before);
    EXPECT_FALSE(has(city->openBuildNew(), 6));

    // Building 1 has a function: levels never open it, its function does, and it raises the third ring.
    city->refreshOpenBuildings({{"oldLev", 1}, {"newLev", 40}, {"newFuncs", nlohmann::json::array()}});
    EXPECT_FALSE(has(self->openBuildIDs(), 1));
    EXPECT_TRUE(has(self->openBuildIDs(), 6));
    city->refreshOpenBuildings({{"oldLev", 14}, {"newLev", 14}, {"newFuncs", {15}}});
    EXPECT_TRUE(has(self->openBuildIDs(), 1));
    EXPECT_EQ(city->nowWallsLevel(), 3);
    // A building opened twice is listed once.
    city->refreshOpenBuildings({{"oldLev", 13}, {"newLev", 14}, {"newFuncs", nlohmann::json::array()}});
    const std::vector<long long> after = self->openBuildIDs();
    EXPECT_EQ(std::count(after.begin(), after.end(), 19), 1);
}

// The city hears the new-function event itself.
TEST(BuildingOpening, TheNewFunctionEventOpensItsBuildings) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "scout"));
    ASSERT_TRUE(inCity(driver));
    auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_FALSE(has(self->openBuildIDs(), 19));
    driver.context().dispatcher().dispatchEvent(
        Event(event::OPEN_FUNCTION, {{"oldLev", 13}, {"newLev", 14}, {"newFuncs", nlohmann::json::array()}}));
    EXPECT_TRUE(has(self->openBuildIDs(), 19));
    EXPECT_TRUE(driver.findNode("my_map/circle_19"));
}

}  // namespace
}  // namespace ozu::test
