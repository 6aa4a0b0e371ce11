// The city's badges as a player meets them: records routed to the buttons' red points and the
// plates' red marks, the two-second arena watch and the scavenger mark.
#include <gtest/gtest.h>

#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/event_names.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "city_support.h"

namespace ozu::test {
namespace {

bool badgeShown(const engine::NodePtr& holder, const char* name) {
    engine::NodePtr badge = holder ? holder->getChildByName(name) : nullptr;
    return badge && badge->isVisible();
}

// The buttons of the city's activity rows, as those rows will hang them on the window.
engine::NodePtr addCityButton(MainBuildingWindow& city, const std::string& name) {
    auto button = engine::Node::create();
    button->setName(name);
    city.addChild(button);
    return button;
}

TEST(CityBadges, RecordsReachTheirButtonOrPlateAndOnlyATrueShowsOne) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    ASSERT_NE(city, nullptr);
    SelfPlayer* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_NE(self, nullptr);
    engine::NodePtr sign = addCityButton(*city, "sign_btn");
    engine::NodePtr activity = addCityButton(*city, "activity_btn");
    engine::NodePtr arenaPlate =
        driver.findNode("my_map/name_bg" + std::to_string(wire(BuildingType::ARENA)));
    ASSERT_TRUE(arenaPlate);
    // The arena's own watch would mark the plate (dev has challenges and no cool-down): only the
    // records are under test here.
    city->stopArenaTimer();
    city->onCheckRedPoint({{"index", wire(BuildingType::ARENA)}, {"isShow", false}});

    struct Case {
        const char* what;
        long long lev;
        nlohmann::json record;
        bool sign, activity, arena;
    } cases[] = {
        {"sign-in below level 6 is ignored", 5, {{"index", "SignIn"}, {"isShow", true}}, false, false, false},
        {"sign-in at level 6", 6, {{"index", "SignIn"}, {"isShow", true}}, true, false, false},
        {"a hiding sign-in below level 6 leaves the point",
         5,
         {{"index", "SignIn"}, {"isShow", false}},
         true,
         false,
         false},
        {"1 is not true", 30, {{"index", "activity"}, {"isShow", 1}}, true, false, false},
        {"activity shown", 30, {{"index", "activity"}, {"isShow", true}}, true, true, false},
        {"a text of no button", 30, {{"index", "shop"}, {"isShow", true}}, true, true, false},
        {"the arena's plate",
         30,
         {{"index", wire(BuildingType::ARENA)}, {"isShow", true}, {"isAttention", true}},
         true,
         true,
         true},
        {"a building without a plate", 30, {{"index", 999}, {"isShow", true}}, true, true, true},
        {"the arena hidden by the event",
         30,
         {{"index", wire(BuildingType::ARENA)}, {"isShow", "true"}},
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        self->lev = c.lev;
        if (std::string(c.what).find("event") != std::string::npos)
            driver.context().dispatcher().dispatchEvent(Event(event::MAIN_SCENE_BUILDING_NOTIFY, c.record));
        else
            city->onCheckRedPoint(c.record);
        EXPECT_EQ(badgeShown(sign, "red_point"), c.sign);
        EXPECT_EQ(badgeShown(activity, "red_point"), c.activity);
        EXPECT_EQ(badgeShown(arenaPlate, "red_mark"), c.arena);
    }
    // A button built after its badge was set takes the kept state.
    engine::NodePtr later = engine::Node::create();
    later->setName("activity_btn");
    city->applyRedPoints(later);
    EXPECT_TRUE(badgeShown(later, "red_point"));
}

class FakeArena : public ArenaWatchAccess {
public:
    long long getLeftCount() const override {
        ++reads;
        return left;
    }
    long long getLeftTime() const override { return coolDown; }
    long long getSelfRank() const override { return rank; }
    long long left = 5, coolDown = 0, rank = 40;
    mutable int reads = 0;
};

TEST(CityBadges, TheArenaWatchTicksEveryTwoSecondsOnceAndStopsAtRankOne) {
    auto arena = std::make_shared<FakeArena>();
    setModelAccess(ModelType::ARENA, arena);
    struct Clear {
        ~Clear() { clearModelAccess(); }
    } clear;
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    ASSERT_NE(city, nullptr);
    engine::NodePtr plate = driver.findNode("my_map/name_bg" + std::to_string(wire(BuildingType::ARENA)));
    ASSERT_TRUE(plate);

    // The window's own pass started a watch when it opened; it has shown the mark by now.
    EXPECT_TRUE(badgeShown(plate, "red_mark"));
    city->setRedMark(wire(BuildingType::ARENA), false, false);
    // Started twice, as two ticket purchases in a row: one watch.
    city->startArenaTimer();
    city->startArenaTimer();
    arena->reads = 0;
    // Frames of 1/30 s: nothing at 1.9 s, the first tick at 2 s.
    ASSERT_TRUE(driver.frames(57));
    EXPECT_EQ(arena->reads, 0);
    EXPECT_FALSE(badgeShown(plate, "red_mark"));
    ASSERT_TRUE(driver.frames(4));
    EXPECT_EQ(arena->reads, 1);
    EXPECT_TRUE(badgeShown(plate, "red_mark"));
    arena->coolDown = 30;
    ASSERT_TRUE(driver.frames(60));
    EXPECT_EQ(arena->reads, 2);
    EXPECT_FALSE(badgeShown(plate, "red_mark"));

    // Rank 1 with a challenge ready: the watch stops at its tick and the mark is hidden.
    arena->coolDown = 0;
    city->onCheckRedPoint({{"index", wire(BuildingType::ARENA)}, {"isShow", true}});
    arena->rank = 1;
    ASSERT_TRUE(driver.frames(120));
    EXPECT_FALSE(badgeShown(plate, "red_mark"));
    EXPECT_FALSE(city->arenaWatchRunning());
    const int reads = arena->reads;
    ASSERT_TRUE(driver.frames(240));
    EXPECT_EQ(arena->reads, reads);
}

// At level 30 the first two scavenger slots are open and the third (level 65) is not.
TEST(CityBadges, TheScavengerMarkWantsAFinishedTeamOrAnIdleSlotWithTenStamina) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    ASSERT_NE(city, nullptr);
    const long long now = 1767230000;
    struct Case {
        const char* what;
        std::vector<TreasureTeamState> teams;
        long long stamina;
        bool due;
    } cases[] = {
        {"idle slot, stamina 9", {{1, 0, 0}, {2, now - 10, 3600}}, 9, false},
        {"idle slot, stamina 10", {{1, 0, 0}, {2, now - 10, 3600}}, 10, true},
        {"finished team, no stamina", {{1, now - 3600, 3600}, {2, now - 10, 3600}}, 0, true},
        {"finished team in a locked slot",
         {{1, now - 10, 3600}, {2, now - 10, 3600}, {3, now - 7200, 3600}},
         0,
         false},
        {"the walk stops at the first missing slot", {{2, 0, 0}}, 50, false},
        {"no teams", {}, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(city->trasherMarkDue(c.teams, c.stamina, now), c.due);
    }
}

}  // namespace
}  // namespace ozu::test
