// The city's own badge pass as it reads the real models: the march and daily-practice marks, the
// scavenger mark from the camp's teams and the activities point from the activity list.
#include <gtest/gtest.h>

#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/function_id.h"
#include "app/core/server_time.h"
#include "app/model/activities.h"
#include "app/model/march_marks_access.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/treasure.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/side_mode_tables.h"
#include "city_support.h"

namespace ozu::test {
namespace {

// A missing mark node and a hidden one both give false, so a case that expects no mark passes
// whether the node was never made or just switched off.
bool markShown(ClientDriver& driver, BuildingType building) {
    engine::NodePtr mark = driver.findNode("my_map/name_bg" + std::to_string(wire(building)) + "/red_mark");
    return mark && mark->isVisible();
}

// Stands in for the march model. The test keeps its own pointer to it, so changing resets between
// passes changes what the next pass reads.
class FakeMarchMap : public MarchResetsAccess {
public:
    long long resetsLeft() const override { return resets; }
    long long resets = 0;
};

// Clears the registered access in a destructor because a failed ASSERT returns from the test
// early; a plain call at the end would be skipped and the fake would stay registered for later
// tests.
struct ClearAccess {
    ~ClearAccess() { clearModelAccess(); }
};

// The pass only ever shows these two marks: a case without cause leaves a hidden mark hidden.
TEST(CityMarks, TheMarchAndThePracticeShowWhenThereIsSomethingLeftToDo) {
    auto march = std::make_shared<FakeMarchMap>();
    // Registered before the client starts, and cleared after it is gone, since locals are
    // destroyed in reverse order.
    setModelAccess(ModelType::MARCH, march);
    ClearAccess clear;
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(city && self);
    const int64_t firstStage = static_cast<int64_t>(driver.context().tables().trialConfig->trials(11).at(0));
    const auto openLv = static_cast<long long>(driver.context().tables().campaign->openLv(firstStage));
    // The cases that use the player's own level rely on this: with the level high enough, a hidden
    // practice mark can be put down to the trial's state.
    ASSERT_GE(self->lev, openLv);
    const long long lev = self->lev;

    // The third case shows the two marks are judged apart: one reset left lights the march while
    // zero attempts keep the practice dark.
    struct Case {
        const char* what;
        long long resets;
        TrialInfo trial;
        long long level;
        bool marchShown, practiceShown;
    } cases[] = {
        {"resets left and a trial open with attempts", 2, {11, 3, 1, {}, {}}, lev, true, true},
        {"no resets left, the trial shut", 0, {11, 3, 0, {}, {}}, lev, false, false},
        {"no attempts left", 1, {11, 0, 1, {}, {}}, lev, true, false},
        {"the trial's first stage above the player's level", 0, {11, 3, 1, {}, {}}, openLv - 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        march->resets = c.resets;
        // Replaces the whole map, so no other trial can light the practice mark.
        self->trialInfos_ = {{11, c.trial}};
        self->lev = std::max(c.level, 1LL);
        // Both marks are hidden by hand first; otherwise those lit by the first case would still
        // show in the second.
        city->setRedMark(wire(BuildingType::MARCH), false, false);
        city->setRedMark(wire(BuildingType::ACTIVITIES), false, false);
        city->checkRedMark();
        ASSERT_TRUE(driver.waitForNetwork(600));
        // The level goes back only after the network has settled, so the pass and its replies run
        // at the case's level.
        self->lev = lev;
        EXPECT_EQ(markShown(driver, BuildingType::MARCH), c.marchShown);
        EXPECT_EQ(markShown(driver, BuildingType::ACTIVITIES), c.practiceShown);
    }
    // The pass takes a building's function as open by the function table, whatever the
    // open-function map from the server says.
    march->resets = 2;
    ASSERT_TRUE(self->openFuncMap);
    // A full copy, because the erase below changes the model's own map; it is put back before the
    // mark is checked.
    const auto saved = *self->openFuncMap;
    self->openFuncMap->erase(wire(FunctionID::ID_MARCH));
    city->setRedMark(wire(BuildingType::MARCH), false, false);
    city->checkRedMark();
    ASSERT_TRUE(driver.waitForNetwork(600));
    *self->openFuncMap = saved;
    EXPECT_TRUE(markShown(driver, BuildingType::MARCH));
}

// Times are set relative to the server's clock: a start 100 seconds ago with 50 needed is
// finished, while 10 seconds ago leaves 40 to go. The team still out has stamina 20, above the 10
// that lights the mark for an idle team, so stamina alone is not enough.
TEST(CityMarks, TheScavengerMarkReadsTheCampsTeams) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    auto* camp = driver.context().models().load<Treasure>(ModelType::TREASURE);
    ASSERT_TRUE(city && self && camp);
    const long long now = driver.context().serverTime().getServerTime().value_or(0);
    struct Case {
        const char* what;
        long long start, need, stamina;
        bool shown;
    } cases[] = {
        {"a finished team", now - 100, 50, 0, true},
        {"a team still out", now - 10, 50, 20, false},
        {"an idle team and stamina 9", 0, 0, 9, false},
        {"an idle team and stamina 10", 0, 0, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camp->teams = {{1, {{"team_id", 1}, {"start_time", c.start}, {"need_time", c.need}}}};
        self->treasureSP = c.stamina;
        // No mark is hidden between cases here, so this check must also turn the mark off: the
        // second case expects it dark right after the first lit it.
        city->checkTrasherRedMark();
        EXPECT_EQ(markShown(driver, BuildingType::TRASHER), c.shown);
    }
}

// Builds one entry of the activity list; the cases vary its id, whether an award can be claimed
// and whether it is open.
nlohmann::json activity(int id, int canAward, int open = 1) {
    return {{"table_id", id},
            {"is_open", open},
            {"start_time", 0},
            {"end_time", 4102444800LL},
            {"details", {{"can_award", canAward}, {"is_awarded", 0}}}};
}

// The list is put in its order first (the seven-day login leads), and its first entry never
// lights the point by itself; only activities with a page carry marks.
TEST(CityMarks, TheActivitiesPointLightsForAMarkOtherThanTheListsFirst) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    auto* activities = driver.context().models().load<ActivitiesModel>(ModelType::ACTIVITIES);
    ASSERT_TRUE(city && activities);
    engine::NodePtr button = city->cityButton("activity_btn");
    ASSERT_TRUE(button);
    constexpr int SEVEN_LOGIN = 1002, FAN_PAGE = 1008, FIRST_CHARGE = 1009;
    // In the first case the login is given second but sorted to the front, so its claimable award
    // is passed over; left in the given order it would light the point. In the second the fan page
    // has nothing to claim, yet lights the point by being new.
    struct Case {
        const char* what;
        nlohmann::json list;
        bool lit;
    } cases[] = {
        {"only the seven-day login, sorted first",
         {activity(FAN_PAGE, 0, 0), activity(SEVEN_LOGIN, 1)},
         false},
        {"a new activity behind it", {activity(SEVEN_LOGIN, 0), activity(FAN_PAGE, 0)}, true},
        {"a closed activity wants nothing", {activity(SEVEN_LOGIN, 0), activity(FAN_PAGE, 1, 0)}, false},
        {"one without a page wants nothing", {activity(SEVEN_LOGIN, 0), activity(FIRST_CHARGE, 1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activities->onLoadActivities_({{"list", c.list}});
        city->checkNewActivities();
        engine::NodePtr point = button->getChildByName("red_point");
        // A button with no red_point child counts as unlit, the same as one whose point is hidden.
        EXPECT_EQ(point && point->isVisible(), c.lit);
    }
}

}  // namespace
}  // namespace ozu::test
