/*
 * Builds small tables from rows of text and checks how the guide and function readers answer: when
 * a function opens, which guide step follows which, and what an empty cell or unknown id reads as.
 * Data goes from a FixtureTables through its TableParser into the reader under test. The function
 * tests share one set of rows and also build a TranslationTable from the same parser, while the
 * other tests bring their own rows. A miss may come back as nullptr, an empty optional, 0, -1 or
 * an empty string depending on the getter, and the checks pin which.
 */
#include <gtest/gtest.h>

#include "app/core/script_error.h"
#include "app/tables/function_guide_table.h"
#include "app/tables/function_open_table.h"
#include "app/tables/guide_assist.h"
#include "app/tables/guide_not_force_table.h"
#include "app/tables/guide_table.h"
#include "app/tables/new_guide_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;

const std::vector<std::string> FUNCTION_KEYS = {"id",    "name",      "desc", "images",
                                                "level", "condition", "icon", "is_on_levelup_wnd"};

// GoogleTest makes a new object of this type for each test, so the tests can't affect one another
// through these tables. The ids ascend with the rows, and the lists expected below follow that
// order.
struct FunctionFixture : ::testing::Test {
    FixtureTables tables;
    FunctionFixture() {
        tables.add("translation_zh_tw", {"name", "translation"}, {{"131a5", "商店"}, {"131b5", "購買物資"}});
        // The level cell is a list split at the bars: with two or more numbers, the first picks
        // the kind of requirement and the second is the amount, so 2|200021 asks for stage 200021.
        tables.add("function", FUNCTION_KEYS,
                   {{"4", "131a4", "131b4", "images/4.png", "1|10", "1", "1", "1"},
                    {"5", "131a5", "131b5", "images/5.png", "2|200021", "1", "1", "1"},
                    {"11", "131a11", "131b11", "", "1|20", "20", "x", ""},
                    {"12", "131a12", "131b12", "", "3|30|9", "0", "0", "0"},
                    {"16", "131a16", "131b16", "", "6|55|15", "1", "1", "0"},
                    {"20", "131a20", "131b20", "", "4|110|110|110", "0", "0", "0"},
                    {"33", "131a33", "131b33", "", "7|6", "1", "0", "0"},
                    {"40", "131a40", "131b40", "", "12", "1", "0", "0"},
                    {"41", "131a41", "131b41", "", "", "1", "0", "0"},
                    {"42", "131a42", "131b42", "", "1|0", "1", "0", "0"}});
    }
};

TEST_F(FunctionFixture, EachRequirementKindLandsInItsOwnGetter) {
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    FunctionOpenTable f(parser, translation);
    struct Expect {
        int64_t id;
        double level, stage, vip, energy;
    };
    // Columns run id, level, stage, vip, energy. A requirement that isn't stored reads as level 1
    // and as 0 for the rest, so 3|30|9 gives level 1 and vip 30. Function 40 shows that a lone
    // number isn't taken as the amount: its cell holds 12, yet its energy is the same 500 that the
    // empty cell of 41 gets.
    const Expect cases[] = {
        {4, 10, 0, 0, 0},      // kind 1: a level
        {5, 1, 200021, 0, 0},  // kind 2: a stage; the level stays at its default 1
        {12, 1, 0, 30, 0},     // kind 3: a VIP level, the third number ignored
        {16, 55, 0, 0, 0},     // kinds 6 and 7 are levels as well
        {33, 6, 0, 0, 0},      //
        {20, 1, 0, 0, 0},      // any other kind keeps nothing
        {40, 1, 0, 0, 500},    // fewer than two numbers: energy
        {41, 1, 0, 0, 500},    //
        {42, 0, 0, 0, 0},      // a stored level of 0
        {99, 1, 0, 0, 0},      // no row
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(f.level(e.id), e.level);
        EXPECT_EQ(f.stage(e.id), e.stage);
        EXPECT_EQ(f.vip(e.id), e.vip);
        EXPECT_EQ(f.energy(e.id), e.energy);
    }
    EXPECT_EQ(*f.name(5), "商店");
    EXPECT_EQ(*f.desc(5), "購買物資");
    EXPECT_EQ(*f.image(5), "images/5.png");
    EXPECT_EQ(*f.name(4), "");  // a key without a text
    EXPECT_EQ(f.name(99), nullptr);
    EXPECT_EQ(f.getMaxId(), 42);
    EXPECT_EQ(f.condition(11), 20);
    EXPECT_EQ(f.icon(11), 0);  // not a number
    EXPECT_EQ(f.isOnLevelupWnd(11), 0);
}

// Arguments after the id are level, stage, vip and energy, compared with what the getters give,
// defaults included. A limit is met when equal: level 10 opens function 4 and 500 energy opens
// function 40, while 9 and 499 don't.
TEST_F(FunctionFixture, OpenOnlyWhenEveryStoredRequirementIsMet) {
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    FunctionOpenTable f(parser, translation);
    EXPECT_FALSE(f.is_open(4, 9, 999999, 99, 9999));
    EXPECT_TRUE(f.is_open(4, 10, 0, 0, 0));
    EXPECT_FALSE(f.is_open(5, 50, 200020, 0, 0));  // closed below the stage
    EXPECT_TRUE(f.is_open(5, 1, 200021, 0, 0));
    EXPECT_FALSE(f.is_open(5, 0, 200021, 0, 0));  // the default level 1 still counts
    EXPECT_FALSE(f.is_open(12, 99, 0, 29, 0));
    EXPECT_TRUE(f.is_open(20, 1, 0, 0, 0));  // no requirement kept
    EXPECT_FALSE(f.is_open(40, 1, 0, 0, 499));
    EXPECT_TRUE(f.is_open(40, 1, 0, 0, 500));
}

TEST_F(FunctionFixture, OpenedListsCountOnlyStoredRequirements) {
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    FunctionOpenTable f(parser, translation);
    // Levels 10, 20 and 6 are within 20, while function 16 needs 55. Function 5 is left out
    // although level(5) reads 1, because that is a default and not a stored level. Function 42 is
    // left out too: its stored 0 isn't listed, not even for level 0 in the next check.
    EXPECT_EQ(f.getAllOpenIDByLevel(20), (std::vector<int64_t>{4, 11, 33}));
    EXPECT_EQ(f.getAllOpenIDByLevel(0), std::vector<int64_t>{});
    EXPECT_EQ(f.getAllOpenIDByStageID(200020), std::vector<int64_t>{});
    EXPECT_EQ(f.getAllOpenIDByStageID(300000), std::vector<int64_t>{5});
    EXPECT_TRUE(f.show_tip(11, 20));
    EXPECT_FALSE(f.show_tip(11, 19));
    EXPECT_FALSE(f.show_tip(12, 99));  // condition 0
    // The icon cell holds 1 and is met by 1; function 4's own level requirement of 10 plays no
    // part.
    EXPECT_TRUE(f.show_icon(4, 1));
    EXPECT_FALSE(f.show_tip(99, 99));  // no row: logged, not a crash
}

const std::vector<std::string> NEW_GUIDE_KEYS = {
    "id", "record", "origin_point", "desc",    "dx",    "dy",    "dflip",
    "x",  "y",      "mask",         "is_move", "scale", "ui_res"};

// Rows are walked by their place in the table and not by counting ids up, so 300102 is followed by
// 300117. An unknown id is treated as if the walk stood on the first row, which makes the second
// row its next step.
TEST(NewGuideTable, StepsMoveInFileOrderAndResumeAtTheirOrigin) {
    FixtureTables tables;
    tables.add("new_guide1", NEW_GUIDE_KEYS,
               {{"300101", "1", "300107", "", "500", "300", "2", "940", "380", "1", "1", "5000", ""},
                {"300102", "1", "300107", "放大招", "262", "590", "1", "940", "380", "0", "0", "8000", "x"},
                {"300117", "1", "300117", "", "", "", "2", "940", "380", "1", "1", "0", "skeletons/hand"},
                {"300118", "1", "300117", "", "450", "500", "2", "940", "380", "1", "1", "", ""}});
    NewGuideTable g(tables.parser(), 1);
    EXPECT_EQ(g.tableName(), "new_guide1");
    EXPECT_EQ(g.getFirstID(), 300101);
    EXPECT_EQ(g.getLastID(), 300118);
    EXPECT_EQ(g.getNextGuideID(300101), 300102);
    EXPECT_EQ(g.getNextGuideID(300102), 300117);
    EXPECT_EQ(g.getNextGuideID(300118), 300118);  // the last step gives itself
    EXPECT_EQ(g.getNextGuideID(0), 300102);       // an id the table lacks gives the second step
    EXPECT_EQ(g.getNextGuideID(300150), 300102);
    EXPECT_EQ(g.getOriginPoint(300102), 300107);
    // Id 0 has an answer of its own, 0, whereas the unknown id 300150 gives an empty optional, so
    // a caller must tell the two apart.
    EXPECT_EQ(g.getOriginPoint(0), 0);
    EXPECT_FALSE(g.getOriginPoint(300150).has_value());
    // The cell is in ten-thousandths: 5000 / 10000 is 0.5 and 8000 / 10000 is 0.8.
    EXPECT_EQ(g.getScale(300101), 0.5);
    EXPECT_EQ(g.getScale(300102), 0.8);
    EXPECT_EQ(g.getScale(300117), 0);  // 0 lets the overlay fit the hole
    EXPECT_EQ(g.getScale(300118), 0);  // no number: logged, not a crash
    // The cell is a code and not a truth value: 1 means flipped and 2 doesn't, so testing for
    // non-zero would flip step 300101 too.
    EXPECT_TRUE(g.dflip(300102));
    EXPECT_FALSE(g.dflip(300101));  // 2 is not flipped
    EXPECT_FALSE(g.isMove(300102));
    EXPECT_EQ(g.dx(300117), 0);
    EXPECT_EQ(*g.desc(300102), "放大招");
    EXPECT_EQ(g.desc(300150), nullptr);
    EXPECT_EQ(g.UIRes(300117), "skeletons/hand");
    EXPECT_EQ(g.UIRes(300150), "");
    EXPECT_EQ(*g.mask(300102), "0");
    EXPECT_EQ(g.getPos(300101)->x, 940);
    EXPECT_FALSE(g.getPos(300150).has_value());
}

TEST(NewGuideTable, OneRowAndEmptyTables) {
    FixtureTables tables;
    tables.add("new_guide1", NEW_GUIDE_KEYS,
               {{"300101", "1", "300101", "", "0", "0", "2", "0", "0", "0", "0", "5000", ""}});
    tables.add("new_guide0", NEW_GUIDE_KEYS, {});
    NewGuideTable one(tables.parser(), 1);
    // With no second row to give, an unknown id falls back to the first one.
    EXPECT_EQ(one.getNextGuideID(12), 300101);
    EXPECT_EQ(one.getNextGuideID(300101), 300101);
    NewGuideTable none(tables.parser(), 0);
    EXPECT_EQ(none.getFirstID(), 0);
    EXPECT_FALSE(none.getLastID().has_value());
    EXPECT_EQ(none.getNextGuideID(5), 0);
}

const std::vector<std::string> GUIDE_KEYS = {"id",    "weight", "record", "desc", "dx",    "dy",
                                             "dflip", "x",      "y",      "mask", "ui_res"};

TEST(GuideTable, StepsRunByWeightAndRecordTheLastSavedStep) {
    FixtureTables tables;
    // File order differs from weight order.
    tables.add("guide", GUIDE_KEYS,
               {{"100101", "1", "1", "", "1", "2", "1", "3", "4", "1", ""},
                {"100103", "4", "1", "", "", "", "", "", "", "", ""},
                {"101101", "2", "0", "", "", "", "", "", "", "", ""},
                {"100102", "3", "0", "", "", "", "", "", "", "", ""},
                {"100104", "5", "0", "", "", "", "", "", "", "", ""}});
    GuideTable g(tables.parser());
    EXPECT_EQ(g.getSortIds(), (std::vector<int64_t>{100101, 101101, 100102, 100103, 100104}));
    EXPECT_EQ(g.getNextId(101101), 100102);
    // -1 marks both the end of the walk and an id that isn't a step, unlike NewGuideTable, whose
    // last step gives itself.
    EXPECT_EQ(g.getNextId(100104), -1);  // the last step
    EXPECT_EQ(g.getNextId(7), -1);
    // The search goes back by weight from the step itself: 100102 (weight 3) and 101101 (weight 2)
    // have record 0, so it ends at 100101.
    EXPECT_EQ(g.getRecordId(100102), 100101);
    EXPECT_EQ(g.getRecordId(100103), 100103);  // a recorded step gives itself
    EXPECT_EQ(g.getRecordId(100104), 100103);
    EXPECT_EQ(g.getRecordId(7), 100103);  // not a step: the last recorded one of the table
    EXPECT_EQ(g.weight(100103), 4);
    EXPECT_EQ(g.weight(7), 0);
    EXPECT_TRUE(g.dflip(100101));
    EXPECT_EQ(g.getPos(100101)->y, 4);
}

TEST(GuideTable, NoRecordedStepBeforeTheFirstRecordGivesZero) {
    FixtureTables tables;
    tables.add(
        "guide", GUIDE_KEYS,
        {{"1", "1", "0", "", "", "", "", "", "", "", ""}, {"2", "2", "1", "", "", "", "", "", "", "", ""}});
    GuideTable g(tables.parser());
    EXPECT_EQ(g.getRecordId(1), 0);
}

TEST(GuideTable, WeightThatIsNoNumberStopsTheBuild) {
    FixtureTables tables;
    tables.add("guide", GUIDE_KEYS, {{"1", "first", "0", "", "", "", "", "", "", "", ""}});
    // The run order rests on the weight, so a bad one throws from the constructor, while empty
    // cells in other columns such as dx are let through.
    EXPECT_THROW(GuideTable(tables.parser()), ScriptError);
}

TEST(GuideNotForceTable, KindsCountTheirStepsAndEmptyCellsReadAsZero) {
    FixtureTables tables;
    tables.add(
        "guide_not_force",
        {"id", "kind", "step", "x", "y", "window_name", "width", "height", "dialog", "dx", "dy", "dflip",
         "desc"},
        {{"1001", "1", "1", "1", "2", "main_bottom_main", "3", "4", "1", "", "9", "1", "GUIDE_MISSION_TXT1"},
         {"1002", "1", "2", "", "", "mission_window", "", "", "0", "x", "", "2", ""},
         {"2001", "2", "1", "", "", "main_bottom_main", "", "", "1", "5", "", "", ""},
         {"2002", "2", "2", "", "", "hero_collect", "", "", "1", "", "", "", ""},
         {"2003", "2", "3", "", "", "hero_main", "", "", "1", "", "", "", ""}});
    GuideNotForceTable g(tables.parser());
    // The argument is a step's id, and the rows that share its kind are counted: 2001 has kind 2,
    // which has three rows.
    EXPECT_EQ(g.stepsCount(2001), 3);
    EXPECT_EQ(g.stepsCount(1002), 2);
    EXPECT_EQ(g.stepsCount(3001), 0);
    // A present row gives 0.0 for a cell that can't be read as a number, while a missing row gives
    // an empty optional, so the two cases stay apart.
    EXPECT_EQ(g.dx(1001), 0.0);  // empty
    EXPECT_EQ(g.dx(1002), 0.0);  // not a number
    EXPECT_EQ(g.dx(2001), 5.0);
    EXPECT_FALSE(g.dx(3001).has_value());
    EXPECT_EQ(g.windowName(1002), "mission_window");
    EXPECT_EQ(g.windowName(3001), "");
    EXPECT_TRUE(g.dialog(1001));
    EXPECT_FALSE(g.dialog(1002));
    EXPECT_FALSE(g.dflip(1002));
    EXPECT_EQ(*g.desc(1001), "GUIDE_MISSION_TXT1");
    EXPECT_EQ(g.desc(3001), nullptr);
}

TEST(FunctionGuideTable, StepsPerGuideInFileOrderAndFlagsOnlyForOne) {
    FixtureTables tables;
    tables.add("function_guide",
               {"id", "function_id", "desc", "dx", "dy", "dflip", "x", "y", "k_width", "k_height", "is_move"},
               {{"3", "1", "c", "600", "420", "2", "800", "215", "760", "315", "1"},
                {"1", "1", "a", "1100", "620", "1", "640", "490", "1100", "180", "0"},
                {"2", "2", "", "", "", "", "", "", "", "", ""}});
    FunctionGuideTable g(tables.parser());
    // The argument is matched with function_id and the result holds the id column, unsorted.
    EXPECT_EQ(g.getFunctionIDs(1), (std::vector<int64_t>{3, 1}));
    EXPECT_EQ(g.getFunctionIDs(9), std::vector<int64_t>{});
    EXPECT_FALSE(g.dflip(3));
    EXPECT_TRUE(g.dflip(1));
    EXPECT_TRUE(g.isMove(3));
    EXPECT_EQ(g.getKuangWidth(3), 760);
    EXPECT_EQ(g.getKuangX(2), 0);
    EXPECT_EQ(*g.desc(1), "a");
    EXPECT_EQ(g.desc(8), nullptr);
}

TEST(GuideAssist, ListCellsGiveEveryWholeNumber) {
    FixtureTables tables;
    tables.add("guide_assist",
               {"assist_id", "name", "partner_id", "level", "star", "quality", "equips", "fumo_level",
                "skill_level"},
               {{"1001", "洪琳", "10001004", "25", "1", "4", "1|1|1|1|1|1", "0|0|0|0|0|0", "25|25|25|0"}});
    GuideAssist a(tables.parser());
    EXPECT_EQ(a.getPartnerID(1001), 10001004);
    EXPECT_EQ(a.getLevle(1001), 25);
    // The parentheses build six values of 1, one for each part of the cell; braces would build the
    // two values 6 and 1.
    EXPECT_EQ(a.getEquips(1001), std::vector<int64_t>(6, 1));
    EXPECT_EQ(a.getSkillLev(1001), (std::vector<int64_t>{25, 25, 25, 0}));
    EXPECT_EQ(a.getEquips(1002), std::vector<int64_t>{});
    EXPECT_EQ(a.getStar(1002), 0);
}

}  // namespace
}  // namespace ozu
