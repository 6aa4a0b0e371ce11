// The shipped building and mission tables hold together, their readers build from them, and each
// rule catches its fault.
#include <gtest/gtest.h>

#include "app/core/enum_value.h"
#include "app/core/enums/mission_ids.h"
#include "app/tables/build_func_table.h"
#include "app/tables/building_cityhall_table.h"
#include "app/tables/building_farm_table.h"
#include "app/tables/building_name_pos_table.h"
#include "app/tables/building_npc_table.h"
#include "app/tables/mission_reward_table.h"
#include "app/tables/mission_table.h"
#include "city_rules.h"
#include "support/table_edit.h"
#include "support/table_fixture.h"

namespace ozu::city_data {
namespace {

using test::EditedTables;

using Rule = void (*)(const LoadedTables&, CheckReport&);

// Runs each rule on the untouched tables, so a bad edit of the shipped data fails here without any
// planted fault.
TEST(CityTables, ShippedTablesPassEveryRule) {
    // A new rule has to join this list by hand; otherwise this test does not run it on the shipped
    // data.
    for (Rule rule : {checkBuildingRegistry, checkBuildingFigures, checkBuildingLevels, checkMissions,
                      checkMissionChests}) {
        // A new report for each rule keeps the findings of one rule out of the text printed for
        // the next.
        CheckReport report;
        rule(LoadedTables::shipped(), report);
        // EXPECT instead of ASSERT lets the loop go on after a failure, so one run shows what all
        // five rules found.
        EXPECT_TRUE(report.ok()) << report.text();
    }
}

// Builds the program's own readers over the shipped files and pins some of what they return, which
// the rules do not look at. The numbers are shipped data, so a deliberate change of one of these
// rows has to change its line here as well.
TEST(CityTables, ReadersBuildFromTheShippedFiles) {
    TableParser parser = test::shippedTables();
    TranslationTable translation(parser);
    BuildFuncTable buildings(parser, translation);
    EXPECT_EQ(buildings.getMaxId(), 24);
    EXPECT_EQ(buildings.getAllBuildings().size(), 23u);  // all but building 2
    EXPECT_EQ(buildings.funcID(13), 0);
    EXPECT_EQ(buildings.getMaxLevel(17), 10);
    EXPECT_EQ(buildings.getMaxLevel(8), 30);
    // Building 23 is the one that checkBuildingRegistry lets go without a name key, and the reader
    // must hand that on as an empty text.
    EXPECT_EQ(buildings.name(23), "");
    // Rows 22 and 23 share one upgrade text. The registry rule grants the same exception by
    // accepting the key 115c22 in row 23.
    EXPECT_EQ(buildings.upgradeDesc(23), buildings.upgradeDesc(22));
    EXPECT_FALSE(buildings.upgradeDesc(8).empty());
    BuildingNamePosTable plates(parser);
    // The check fails only if both coordinates of a building convert to true, so one missing
    // coordinate is enough to pass. The id is streamed so that a failure names the building.
    for (int64_t id : {2, 18, 21, 23, 24}) EXPECT_FALSE(plates.returnX(id) && plates.returnY(id)) << id;
    BuildingNpcTable figures(parser);
    // This is a lower bound, so figures can be added to the table without a change here.
    EXPECT_GE(figures.getIDs().size(), 10u);
    BuildingFarmTable farm(parser);
    EXPECT_EQ(farm.resourcesNum(1), std::vector<double>{100});
    // Whole numbers of this size are exact in a double, so plain equality needs no tolerance.
    EXPECT_EQ(farm.resourcesNum(30), std::vector<double>{15700000});
    EXPECT_EQ(farm.time(30), 97678);
    BuildingCityhallTable hall(parser, translation);
    EXPECT_EQ(*hall.resourcesNum(1), std::vector<double>{0});
    EXPECT_EQ(*hall.typeRequest(1), std::vector<double>{0});
    // The extra parentheses are needed because the comma inside the braces would otherwise split
    // the macro's arguments. Lists with a single number, as in the lines above, can do without
    // them.
    EXPECT_EQ(*hall.resourcesNum(30), (std::vector<double>{231000000, 231000000}));

    MissionTable missions(parser, translation);
    // The three rows differ in the first number of the pair, while the first two share the amount
    // 120. A reader that took one kind of award for another would therefore show up even where the
    // amounts agree.
    EXPECT_EQ(missions.getAward(10008), (std::vector<MissionAward>{{-1, 120}}));
    EXPECT_EQ(missions.getAward(10009), (std::vector<MissionAward>{{-7, 120}}));
    EXPECT_EQ(missions.getAward(10001), (std::vector<MissionAward>{{-8, 15}}));
    // The window is counted in seconds of the day: 43200 / 3600 = 12 and 64800 / 3600 = 18, so it
    // runs from 12:00 to 18:00. checkMissions holds the same cells to the range of one day.
    EXPECT_EQ(missions.getMealTimeTable().at(wire(MissionIDs::DAILY::DINNER)), (MealTime{43200, 64800}));
    EXPECT_EQ(missions.goto_type(10008), 0);
    EXPECT_EQ(missions.goto_type(10001), 1);
    MissionRewardTable chests(parser);
    EXPECT_EQ(chests.gift(1), 90080001);
    EXPECT_EQ(chests.gift2(1), 90081001);
    // The daily table ends at id 5, so 6 and 7 can only be weekly chests: 6 - 5 = 1 and 7 - 5 = 2,
    // the two rows that checkMissionChests demands of the weekly table.
    EXPECT_EQ(chests.gift(6), 90082001);
    EXPECT_EQ(chests.gift2(7), 90082002);
}

using Case = test::PlantedCase;

// The tables every planted case works with. The set covers each table that the five rules look up,
// including campaign, gift and translation_zh_tw: without the first two some checks are skipped,
// and without the last no text key is found. A rule that starts to read another table needs that
// table here too.
const std::set<std::string> CITY_TABLES = {"building_function",
                                           "building_blackshop",
                                           "building_factory",
                                           "building_institute",
                                           "building_logging_camp",
                                           "building_survivor_camp",
                                           "building_study",
                                           "building_study_book",
                                           "building_study_dis",
                                           "building_study_skill",
                                           "building_name_pos",
                                           "building_npc",
                                           "building_farm",
                                           "building_government",
                                           "function",
                                           "sound",
                                           "mission",
                                           "item",
                                           "campaign",
                                           "gift",
                                           "mission_reward_daily",
                                           "mission_reward_week",
                                           "translation_zh_tw"};

// The fixture has no state of its own; it only carries one entry of CASES into each test.
class CityPlantedFault : public ::testing::TestWithParam<Case> {};

TEST_P(CityPlantedFault, IsReportedWithTableRowAndColumn) {
    // The parameter is copied because GetParam returns a constant reference and the table set is
    // filled in on the next line, which saves repeating it in each entry.
    Case c = GetParam();
    c.tables = CITY_TABLES;
    test::expectPlantedFaultReported(c);
}

// Each entry holds a test name, an edit that plants one fault, the rule that must catch it, and
// the text expected in the report. Many of the texts are only a part of the message, starting at
// the id or ending at the column. Row numbers count from 1 and are not ids: mission 20004 stands
// in row 26, so rows added above it change the expected text.
const Case CASES[] = {
    {"BuildingMissing", [](EditedTables& t) { t.erase("building_function", "24"); }, checkBuildingRegistry,
     "building_function: column id ends at 23, expected 24"},
    {"BuildingOfUnknownFunction", [](EditedTables& t) { t.set("building_function", "10", "func_id", "48"); },
     checkBuildingRegistry,
     "building_function, row 10 (id 10), column func_id: \"48\" is not an id of function"},
    {"BuildingOpensOffItsFunction",
     [](EditedTables& t) { t.set("building_function", "22", "level", "1|12"); }, checkBuildingRegistry,
     "building_function, row 22 (id 22), column level: \"1|12\" differs from function 4"},
    {"ScreenBeyondEveryStagesLevel",
     [](EditedTables& t) { t.set("building_function", "8", "level", "1|99"); }, checkBuildingRegistry,
     "building_function, row 8 (id 8), column level: opens at level 99, beyond the stages' highest, 77"},
    {"ScreenOpenedByNoStage",
     [](EditedTables& t) {
         // The building and its function get the same rule, so the two still agree and the stage
         // that does not exist is the only thing left to report.
         t.set("building_function", "7", "level", "2|100099");
         t.set("function", "5", "level", "2|100099");
     },
     checkBuildingRegistry,
     "building_function, row 7 (id 7), column level: opens at stage 100099, which is not a stage"},
    {"BuildingNameOfAnotherRow", [](EditedTables& t) { t.set("building_function", "5", "name", "115a6"); },
     checkBuildingRegistry, "building_function, row 5 (id 5), column name"},
    {"BuildingOutsideTheRings", [](EditedTables& t) { t.set("building_function", "3", "show_lev", "4"); },
     checkBuildingRegistry, "(id 3), column show_lev"},
    {"PlateOfNoBuilding", [](EditedTables& t) { t.set("building_name_pos", "7", "id", "30"); },
     checkBuildingFigures, "building_name_pos, row 7 (id 30), column id"},
    {"FigureAtNoBuilding", [](EditedTables& t) { t.set("building_npc", "3", "building_id", "25"); },
     checkBuildingFigures, "building_npc, row 3 (id 3), column building_id"},
    {"ClickSoundNoSound", [](EditedTables& t) { t.set("building_npc", "7", "click_sound", "groan"); },
     checkBuildingFigures, "(id 7), column click_sound: \"groan\" is not a key of sound"},
    {"WalkerShortOfAWaypoint", [](EditedTables& t) { t.set("building_npc", "6", "walk_duration", "43"); },
     checkBuildingFigures,
     "building_npc, row 6 (id 6), column walk_duration: holds 1 entries for 2 waypoints"},
    {"FarmCostsUnpaired", [](EditedTables& t) { t.set("building_farm", "4", "resources_num", "900|900"); },
     checkBuildingLevels, "building_farm, row 4 (id 4), column resources_num"},
    {"HallNeedsNoBuilding",
     [](EditedTables& t) {
         // Both cells get two entries, which keeps the lists equally long. The only fault is then
         // building 40, as the registry ends at 24.
         t.set("building_government", "5", "type_request", "12|40");
         t.set("building_government", "5", "function_request_level", "4|4");
     },
     checkBuildingLevels, "building_government, row 5 (id 5), column type_request: \"40\""},
    {"FactoryLevelMissing", [](EditedTables& t) { t.erase("building_factory", "30"); }, checkBuildingLevels,
     "building_factory: column id ends at 29, expected 30"},
    {"CampNeedsNoBuilding",
     [](EditedTables& t) { t.set("building_survivor_camp", "3", "type_request", "11|31"); },
     checkBuildingLevels, "building_survivor_camp, row 3 (id 3), column type_request: \"31\""},
    {"ResearchColumnMisspelt",
     [](EditedTables& t) { t.doc("building_study_dis")["keys"][4] = "last_technology"; }, checkBuildingLevels,
     "building_study_dis: keys are [id, name, desc, after_id, last_technology"},
    {"MissionOfTheEnumerationMissing", [](EditedTables& t) { t.erase("mission", "10017"); }, checkMissions,
     "mission: no row for the mission enumeration's id 10017"},
    {"MissionOfNoList", [](EditedTables& t) { t.set("mission", "10003", "type", "3"); }, checkMissions,
     "mission, row 3 (id 10003), column type"},
    {"MealOutOfItsChain", [](EditedTables& t) { t.set("mission", "10013", "task_req", "111"); },
     checkMissions, "(id 10013), column id: time-span row without the time-span row of id 10012"},
    {"MealClosingBeforeOpening",
     [](EditedTables& t) { t.set("mission", "10010", "task_num", "72000|64800"); }, checkMissions,
     "(id 10010), column task_num"},
    {"AwardOfNoItem", [](EditedTables& t) { t.set("mission", "10012", "award_id", "123"); }, checkMissions,
     "(id 10012), column award_id: \"123\" is neither 0, an item nor 1|n"},
    {"AwardPairOfAnotherKind", [](EditedTables& t) { t.set("mission", "10009", "award_id", "2|120"); },
     checkMissions, "(id 10009), column award_id"},
    {"BossStageWithoutMission", [](EditedTables& t) { t.erase("mission", "20010"); }, checkMissions,
     "campaign, row 30 (id 200006), column campaign_id: a boss stage without a clear-stage mission"},
    {"StageMissionOfNoStage", [](EditedTables& t) { t.set("mission", "20004", "task_num", "100099|1"); },
     checkMissions, "mission, row 26 (id 20004), column task_num: \"100099|1\" is not a stage and a count"},
    {"StageMissionLeadingElsewhere", [](EditedTables& t) { t.set("mission", "20005", "go_id", "11|100001"); },
     checkMissions, "mission, row 27 (id 20005), column go_id: the go button must lead to stage"},
    {"ChestThresholdOffTheWindow",
     [](EditedTables& t) { t.set("mission_reward_daily", "3", "medal", "100"); }, checkMissionChests,
     "mission_reward_daily, row 3 (id 3), column medal"},
    {"ChestOfNoGift",
     [](EditedTables& t) { t.set("mission_reward_daily", "2", "gift_march_coin", "90089999"); },
     checkMissionChests, "mission_reward_daily, row 2 (id 2), column gift_march_coin: \"90089999\""},
    {"WeeklyChestMissing", [](EditedTables& t) { t.erase("mission_reward_week", "2"); }, checkMissionChests,
     "mission_reward_week: column id ends at 1, expected 2"},
};

// The name of each entry becomes part of the test's name. GoogleTest accepts only letters, digits
// and underscores there and wants each name once, so new entries have to keep to that.
INSTANTIATE_TEST_SUITE_P(Rules, CityPlantedFault, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozu::city_data
