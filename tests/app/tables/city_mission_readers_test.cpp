/*
 * Feeds small hand-written tables to the building, NPC and mission readers and checks what their
 * getters return. A FixtureTables collects named tables as column names plus rows of text, its
 * parser reads them, and the readers are built from that parser, some with a TranslationTable as
 * well. Much of the checking is about three cases that must stay distinct: a cell with a value, an
 * empty cell, and an id without a row. The mission tests share one fixture, because targets,
 * rewards, jump targets and meal times are all derived from the same rows.
 */
#include <gtest/gtest.h>

#include "app/tables/build_func_table.h"
#include "app/tables/building_cityhall_table.h"
#include "app/tables/building_farm_table.h"
#include "app/tables/building_name_pos_table.h"
#include "app/tables/building_npc_table.h"
#include "app/tables/mission_reward_table.h"
#include "app/tables/mission_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;

TEST(BuildFuncTable, EmptyCellsAndDefaultsAreToldApart) {
    FixtureTables tables;
    tables.add("translation_zh_tw", {"name", "translation"},
               {{"115a8", "市政廳"}, {"115c8", "提升上限|增加人口|解鎖建築"}, {"115b8", "城市的核心"}});
    // Row 2 holds an explicit "0" in max_level and row 17 an empty cell there, while func_id is a
    // blank in row 13 and empty in row 8. Filling these cells in would take away the cases the
    // checks below rest on.
    tables.add(
        "building_function",
        {"id", "name", "building_misc", "upgrade_misc", "max_level", "func_id", "title", "is_show", "x", "y",
         "level", "show_lev", "rx", "ry"},
        {{"8", "115a8", "115b8", "115c8", "30", "", "city_hall", "1", "1290.82", "603.45", "1|99", "1", "5",
          "6"},
         {"2", "115a2", "115b2", "115c2", "0", "", "", "0", "", "", "1|99", "1", "", ""},
         {"13", "115a13", "115b13", "115c13", "30", " ", "farm", "1", "640", "360", "1|1", "9", "", ""},
         {"17", "115a17", "115b17", "115c17", "", "", "", "1", "", "", "1|99", "11", "", ""},
         {"22", "115a22", "115b22", "115c22", "0", "4", "", "1", "", "", "1|10", "9", "", ""}});
    // The parser and the translation are declared before the reader, so they outlive it.
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    BuildFuncTable b(parser, translation);
    EXPECT_EQ(b.getMaxLevel(2), 0);    // "0" stays 0
    EXPECT_EQ(b.getMaxLevel(17), 10);  // only an empty cell takes the default
    EXPECT_EQ(b.getMaxLevel(99), 10);
    EXPECT_EQ(b.funcID(13), 0);  // a single blank
    EXPECT_EQ(b.funcID(8), 0);   // empty
    EXPECT_EQ(b.funcID(22), 4);
    // The upgrade_misc cell is a translation key. The text is looked up first and then cut at "|",
    // so one key gives three lines.
    EXPECT_EQ(b.upgradeDesc(8), (std::vector<std::string>{"提升上限", "增加人口", "解鎖建築"}));
    EXPECT_EQ(b.upgradeDesc(99), std::vector<std::string>{});
    EXPECT_EQ(b.title(8), "images/picture_text/building/titles/city_hall.png");
    // An id without a row still gives a path, with an empty file name in it; a caller can't detect
    // a missing row by testing for an empty string.
    EXPECT_EQ(b.title(99), "images/picture_text/building/titles/.png");
    EXPECT_EQ(b.name(8), "市政廳");
    EXPECT_EQ(b.name(99), "");
    EXPECT_EQ(*b.desc(8), "城市的核心");
    // desc tells a missing row by null, whereas name above gives an empty string for it.
    EXPECT_EQ(b.desc(99), nullptr);
    EXPECT_EQ(b.x(8), 1290.82);
    EXPECT_FALSE(b.x(2).has_value());
    EXPECT_EQ(*b.openLev(22), (std::vector<double>{1, 10}));
    EXPECT_EQ(b.openLev(99), nullptr);
    // Id 2 is left out because its is_show is "0". Its max_level of 0 isn't the reason, as 22 has
    // the same and is listed.
    EXPECT_EQ(b.getAllBuildings(), (std::vector<int64_t>{8, 13, 17, 22}));
    EXPECT_EQ(b.getMaxId(), 22);
}

TEST(BuildingNpcTable, ListDefaultsOnlyForAnIdWithoutARow) {
    FixtureTables tables;
    // Row 7 comes before row 6 on purpose: getIDs has to keep the order of the rows, and sorted
    // rows could not show that.
    tables.add(
        "building_npc",
        {"id", "json", "atlas", "type", "walk_animations", "walk_duration", "stay_animations",
         "stay_duration", "scale", "building_id", "x", "y", "is_show", "dis_time", "if_click", "click_sound"},
        {{"7", "a.json", "a.atlas", "1", "", "", "chi", "", "0.35", "18", "20", "0", "1", "8.5", "1",
          "nanjs_dead"},
         {"6", "8b.json|8a.json", "8b.atlas|8a.atlas", "2", "walk|walk", "43|43", "walk|walk", "0.1|0.1", "",
          "7", "-120|260", "-40|40", "0", "", "", ""}});
    BuildingNpcTable n(tables.parser());
    EXPECT_EQ(n.getIDs(), (std::vector<int64_t>{7, 6}));
    EXPECT_EQ(n.walkAnimations(7), std::vector<std::string>{});  // an empty cell
    // The default list stands in for a missing row, not for an empty cell. Row 7 has an empty
    // walk_animations and gives an empty list, while 99 gives one entry.
    EXPECT_EQ(n.walkAnimations(99), std::vector<std::string>{"texiao01"});
    EXPECT_EQ(n.stayAnimations(99), std::vector<std::string>{"texiao01"});
    EXPECT_EQ(n.scale(6), std::vector<double>{});
    EXPECT_EQ(n.scale(99), std::vector<double>{1});
    EXPECT_EQ(n.x(99), std::vector<double>{0});
    EXPECT_EQ(n.x(6), (std::vector<double>{-120, 260}));
    EXPECT_EQ(n.disTime(7), 8.5);
    // For single numbers an empty cell falls back to 0, unlike the list getters, which give an
    // empty list for it.
    EXPECT_EQ(n.disTime(6), 0);
    EXPECT_EQ(n.modelType(99), 1);
    EXPECT_EQ(n.buildingId(99), 1);
    EXPECT_TRUE(n.isShow(7));
    EXPECT_FALSE(n.isShow(6));
    EXPECT_EQ(n.ifclick(7), 1);
    EXPECT_EQ(n.clicksound(7), "nanjs_dead");
    EXPECT_EQ(n.clicksound(6), "");
    // json has no default list: a missing row gives null, so callers must check before they
    // dereference.
    EXPECT_EQ(n.json(99), nullptr);
    EXPECT_EQ(n.json(6)->size(), 2u);
}

TEST(BuildingLevelTables, FarmAndCityHallRowsByLevel) {
    FixtureTables tables;
    tables.add("translation_zh_tw", {"name", "translation"}, {{"121a2", "二級"}});
    tables.add("building_farm",
               {"id", "desc", "resources_id", "resources_num", "time", "type_request",
                "function_request_level", "survivor_limit", "produce"},
               {{"2", "140|200", "10", "150", "150", "8", "2", "200", "200"}});
    tables.add(
        "building_government",
        {"id", "desc", "resources_id", "resources_num", "time", "type_request", "function_request_level"},
        {{"1", "121a1", "0", "0", "0", "0", "0"}, {"2", "121a2", "9|10", "2800|2800", "3", "12|13", "1|1"}});
    tables.add("building_name_pos", {"id", "name", "x", "y", "attention_x", "attention_y"},
               {{"1", "公會", "20", "53", "60", ""}, {"2", "", "", "", "", ""}});
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    BuildingFarmTable farm(parser);
    EXPECT_EQ(farm.time(2), 150);
    // There is no row for level 3. time then gives 0 and typeRequest an empty list, but produce
    // gives no value, so a caller of produce can tell "no row" from a real 0.
    EXPECT_EQ(farm.time(3), 0);
    EXPECT_EQ(farm.typeRequest(2), std::vector<double>{8});
    EXPECT_EQ(farm.typeRequest(3), std::vector<double>{});
    EXPECT_EQ(farm.peopleLimit(2), 0);  // no such column
    EXPECT_EQ(farm.produce(2), 200);
    EXPECT_FALSE(farm.produce(3).has_value());
    BuildingCityhallTable hall(parser, translation);
    // A "0" cell is read as a list holding one 0, not as an empty list, so testing for emptiness
    // does not reveal a level that asks for nothing.
    EXPECT_EQ(*hall.resourcesId(1), std::vector<double>{0});
    EXPECT_EQ(*hall.functionRequestLevel(2), (std::vector<double>{1, 1}));
    EXPECT_EQ(*hall.desc(2), "二級");
    // The city hall lists come back as pointers, null without a row, where the farm's typeRequest
    // gives an empty list.
    EXPECT_EQ(hall.resourcesNum(3), nullptr);
    BuildingNamePosTable plates(parser);
    EXPECT_EQ(plates.returnX(1), 20);
    EXPECT_FALSE(plates.returnX(2).has_value());  // no plate
    EXPECT_FALSE(plates.returnY(24).has_value());
    // attention_y is empty in row 1 and gives 0, while the empty x of row 2 gives no value.
    EXPECT_EQ(plates.attentionY(1), 0);
}

// The column order that mission() below fills by position. A column added, removed or moved here
// needs the same change there, or the values land under the wrong names.
const std::vector<std::string> MISSION_KEYS = {
    "id",           "name",     "desc",        "medal",      "type",       "req",     "task_id",
    "next_task_id", "task_req", "task_num",    "money",      "march_coin", "diamond", "soul",
    "exp",          "badge",    "award_id",    "num",        "go_id",      "icon",    "display",
    "vip",          "ex_badge", "random_base", "inscription"};

// Builds one row of the mission table from the cells that the tests vary and fixes the rest. kind
// goes to task_req, target to task_num, award to award_id and go to go_id.
std::vector<std::string> mission(const std::string& id, const std::string& kind, const std::string& target,
                                 const std::string& medal, const std::string& money,
                                 const std::string& diamond, const std::string& award, const std::string& num,
                                 const std::string& go) {
    return {id,  "127a" + id, "127b" + id, medal, "1", "1|1", "0", "0", kind, target, money, "0", diamond,
            "0", "",          "0",         award, num, go,    "",  "1", "0",  "0",    "0",   "0"};
}

// googletest builds a new fixture object for each TEST_F, so the tables are filled afresh and no
// test sees another's changes. The tests build their own parser and readers from it.
struct MissionFixture : ::testing::Test {
    FixtureTables tables;
    MissionFixture() {
        tables.add("translation_zh_tw", {"name", "translation"}, {{"127a10001", "好友的問候"}});
        tables.add("mission", MISSION_KEYS,
                   {mission("10001", "101", "1", "15", "0", "0", "0", "0", "1"),
                    mission("10008", "110", "1", "0", "0", "120", "0", "0", "0"),
                    mission("10009", "111", "43200|50400", "0", "0", "0", "1|120", "0", "0"),
                    mission("10010", "111", "64800|72000", "0", "0", "0", "1|60", "0", "0"),
                    mission("10011", "111", "75600|82800", "0", "0", "0", "1|60", "9", "0"),
                    mission("20003", "112", "100004|3", "0", "5000", "20", "40001002", "3", "11|100004"),
                    mission("20004", "113", "7|9", "0", "0", "0", "0", "0", ""),
                    mission("20005", "115", "10001004", "0", "0", "0", "0", "0", "11"),
                    mission("20006", "112", "100004", "0", "0", "0", "0", "0", "0")});
        tables.add("mission_reward_daily", {"id", "medal", "gift_exp", "gift_march_coin"},
                   {{"1", "30", "90080001", "90081001"}, {"5", "150", "90080005", "90081005"}});
        tables.add("mission_reward_week", {"id", "medal", "gift"},
                   {{"1", "500", "90082001"}, {"2", "1000", "90082002"}});
    }
};

TEST_F(MissionFixture, TargetsFollowTheTaskKind) {
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    MissionTable m(parser, translation);
    // Kind 111 gives its two numbers as a span and leaves count unset; the other kinds checked
    // here give a count. Callers must look at which of the two is filled.
    EXPECT_EQ(m.task_num(10009).span, (std::vector<double>{43200, 50400}));
    EXPECT_FALSE(m.task_num(10009).count.has_value());
    EXPECT_EQ(m.task_num(20003).count, 3);  // a stage count counts to its second number
    EXPECT_EQ(m.task_num(20004).count, 9);  // an activity upgrade likewise
    EXPECT_EQ(m.task_num(20005).count, 1);  // a summoned hero counts to 1
    // Kind 112 takes its second number, so "100004|3" counts to 3. With "100004" alone there is no
    // second number and the count is 0, not 100004.
    EXPECT_EQ(m.task_num(20006).count, 0);  // a stage count with one number
    EXPECT_EQ(m.task_num(10001).count, 1);  // any other kind: the number
    EXPECT_TRUE(m.task_num(10001).span.empty());
    EXPECT_FALSE(m.task_num(42).count.has_value());
    EXPECT_EQ(*m.name(10001), "好友的問候");
    EXPECT_EQ(m.name(42), nullptr);
    EXPECT_EQ(m.open_req(10001), "1|1");
    EXPECT_EQ(m.open_req(42), "0");
    EXPECT_EQ(m.award(42), "0");
}

TEST_F(MissionFixture, ShownRewardsInTheirOrder) {
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    MissionTable m(parser, translation);
    using A = std::vector<MissionAward>;
    EXPECT_EQ(m.getAward(10008), (A{{-1, 120}}));
    // An award_id of the form "1|120" is no item id: its second number becomes the amount under id
    // -7, and power() reads the same 120.
    EXPECT_EQ(m.getAward(10009), (A{{-7, 120}}));
    EXPECT_EQ(m.getAward(10011), (A{{-7, 60}}));  // the pair form ignores num
    EXPECT_EQ(m.getAward(10001), (A{{-8, 15}}));  // nothing else: the activity points
    // The order is part of the result: diamond first, then the item with its num, then money.
    // MissionAward lists compare element by element, so a reordering fails here.
    EXPECT_EQ(m.getAward(20003), (A{{-1, 20}, {40001002, 3}, {-2, 5000}}));
    EXPECT_EQ(m.getAward(42), A{});
    EXPECT_EQ(m.power(10009), 120);
    EXPECT_EQ(m.power(10001), 0);
    EXPECT_EQ(m.goto_type(10008), 0);
    // go_id is cut at "|" into type and value. "1" gives type 1 and value 0, "11|100004" gives 11
    // and 100004.
    EXPECT_EQ(m.goto_type(10001), 1);
    EXPECT_EQ(m.goto_value(10001), 0);
    EXPECT_EQ(m.goto_type(20003), 11);
    EXPECT_EQ(m.goto_value(20003), 100004);
    EXPECT_EQ(m.goto_type(20004), 0);  // an empty cell
    EXPECT_EQ(m.goto_type(42), 0);     // no row: logged, not a crash
}

TEST_F(MissionFixture, MealWindowsOpenWhereTheMealBeforeOpens) {
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    MissionTable m(parser, translation);
    // The second number is the meal's own start and the first is the start of the meal before, 0
    // for the first meal. Mission 10010 starts at 64800 and follows 10009 at 43200, which gives
    // {43200, 64800}. The end numbers of the spans, such as 50400, don't appear.
    const std::map<int64_t, MealTime> expected = {
        {10009, {0, 43200}}, {10010, {43200, 64800}}, {10011, {64800, 75600}}};
    EXPECT_EQ(m.getMealTimeTable(), expected);
}

TEST_F(MissionFixture, WeeklyChestsFollowTheDailyOnes) {
    MissionRewardTable r(tables.parser());
    EXPECT_EQ(r.gift(1), 90080001);
    EXPECT_EQ(r.gift2(1), 90081001);
    // Weekly ids are shifted by 5, so weekly row 1 answers to 6 and row 2 to 7. The shift is not
    // the number of daily rows, which is 2 here.
    EXPECT_EQ(r.gift(6), 90082001);
    EXPECT_EQ(r.gift2(6), 90082001);  // the same gift at every level
    EXPECT_EQ(r.gift(7), 90082002);
    EXPECT_EQ(r.medal(7), 1000);
    EXPECT_EQ(r.medal(8), 0);
    // The daily ids jump from 1 to 5, and an id in that gap gives 0, not the gift of a
    // neighbouring row.
    EXPECT_EQ(r.gift(2), 0);
}

}  // namespace
}  // namespace ozu
