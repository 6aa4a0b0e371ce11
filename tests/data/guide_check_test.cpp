// The shipped function-open and guide tables hold together, and each rule catches its fault.
#include <gtest/gtest.h>

#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/tables/function_guide_table.h"
#include "app/tables/function_open_table.h"
#include "app/tables/guide_assist.h"
#include "app/tables/guide_not_force_table.h"
#include "app/tables/guide_table.h"
#include "app/tables/new_guide_table.h"
#include "guide_rules.h"
#include "support/table_edit.h"
#include "support/table_fixture.h"

namespace ozu::guide_data {
namespace {

using test::EditedTables;

using Rule = void (*)(const LoadedTables&, CheckReport&);

// Each rule writes into a report of its own, so a failure prints the findings of one rule, and
// EXPECT_TRUE lets the loop go on to the next rule.
TEST(GuideTables, ShippedTablesPassEveryRule) {
    for (Rule rule : {checkFunctionTable, checkNewGuideTables, checkGuideTable, checkNotForcedGuide,
                      checkFunctionGuideAndAssist}) {
        CheckReport report;
        rule(LoadedTables::shipped(), report);
        EXPECT_TRUE(report.ok()) << report.text();
    }
}

// The rows the readers are known by, as shipped.
TEST(GuideTables, ReadersBuildFromTheShippedFiles) {
    TableParser parser = test::shippedTables();
    TranslationTable translation(parser);
    FunctionOpenTable functions(parser, translation);
    // The same 47 is FUNCTION_COUNT in guide_rules.cpp. A function added to the table changes both
    // numbers.
    EXPECT_EQ(functions.getMaxId(), 47);
    EXPECT_EQ(functions.stage(wire(FunctionID::ID_SHOP)), 200021);
    EXPECT_EQ(functions.level(wire(FunctionID::ID_SHOP)), 1);
    EXPECT_EQ(functions.level(wire(FunctionID::ID_MARCH)), 30);
    EXPECT_EQ(functions.vip(wire(FunctionID::ID_TMP_BLACK_SHOP)), 30);
    EXPECT_EQ(functions.level(wire(FunctionID::ID_PEAK_ARENA)), 55);
    EXPECT_TRUE(functions.is_open(wire(FunctionID::ID_GNOME_SHOP), 1, 0, 0, 0));
    EXPECT_FALSE(functions.name(wire(FunctionID::ID_GUILD))->empty());
    // Id 45 goes with a picture ending in 040, not 045. expectedImage in guide_rules.cpp holds the
    // same pairing, so the two change together.
    EXPECT_EQ(*functions.image(45), "images/icon/item/20001040_icon.png");

    NewGuideTable guide(parser, 1);
    EXPECT_EQ(guide.getFirstID(), wire(GuideVersionB::GUIDE_START));
    EXPECT_EQ(guide.getLastID(), wire(GuideVersionB::FORCE_GUIDE_OVER));
    // An origin point may lie after its step or before it: 300103 points forward to 300107, 300119
    // back to 300117. checkNewGuideTables asks only that it is a step of the same table.
    EXPECT_EQ(guide.getOriginPoint(300103), 300107);
    EXPECT_EQ(guide.getOriginPoint(300119), 300117);
    // Compared exactly, so the reader has to give the same double as the literal. A 0.8 that had
    // passed through a float would not match.
    EXPECT_EQ(guide.getScale(300110), 0.8);
    EXPECT_EQ(guide.getScale(300117), 0);

    GuideNotForceTable hints(parser);
    // The argument is the id of a step. By the rule id = kind × 1000 + step, 2001 is step 1 of
    // kind 2 and 4004 is step 4 of kind 4.
    EXPECT_EQ(hints.stepsCount(2001), 5);
    EXPECT_EQ(hints.stepsCount(4004), 4);
    GuideTable old(parser);
    EXPECT_EQ(old.getSortIds().front(), 100101);
    EXPECT_EQ(old.getSortIds().back(), 100127);
    // 100127 is the last sorted id, as the line above shows, and -1 marks that no step follows it.
    EXPECT_EQ(old.getNextId(100127), -1);
    FunctionGuideTable arena(parser);
    EXPECT_EQ(arena.getFunctionIDs(1), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_FALSE(arena.dflip(1));
    GuideAssist assist(parser);
    EXPECT_EQ(assist.getPartnerID(1003), 10001040);
    EXPECT_EQ(assist.getSkillLev(1001), (std::vector<int64_t>{25, 25, 25, 0}));
}

using Case = test::PlantedCase;

// Besides the guide tables this names the ones they refer to. Without campaign or
// translation_zh_tw, checkFunctionTable passes over its stage and key checks, and
// checkFunctionGuideAndAssist needs partner for its hero check. A rule that refers to a further
// table needs that table here too.
const std::set<std::string> GUIDE_TABLES = {
    "function",     "new_guide1", "new_guide", "guide",    "guide_not_force",   "function_guide",
    "guide_assist", "window",     "partner",   "campaign", "translation_zh_tw", "button_log"};

class GuidePlantedFault : public ::testing::TestWithParam<Case> {};

TEST_P(GuidePlantedFault, IsReportedWithTableRowAndColumn) {
    // GetParam returns a const reference, so the case is copied before its tables are filled in.
    // The entries of CASES leave that member out.
    Case c = GetParam();
    c.tables = GUIDE_TABLES;
    test::expectPlantedFaultReported(c);
}

// An entry holds the test name, the edit, the rule to run and a piece of the expected report text.
// Rows count from 1 after the edit: with 300150 erased, 300151 moves up to row 50, where 300101 +
// 49 = 300150 belongs. One edit may break several checks: 2003 with kind 3 fails the id sum, 3 ×
// 1000 + 3 = 3003, and also the step count of kind 3.
const Case CASES[] = {
    {"AssistColumnsSwapped",
     [](EditedTables& t) { std::swap(t.doc("guide_assist")["keys"][4], t.doc("guide_assist")["keys"][5]); },
     checkFunctionGuideAndAssist,
     "guide_assist: keys are [assist_id, name, partner_id, level, quality, star"},
    {"FunctionOfAnEnumMemberMissing", [](EditedTables& t) { t.erase("function", "32"); }, checkFunctionTable,
     "function: no row for the FunctionID member 32"},
    {"FunctionsOutOfOrder", [](EditedTables& t) { t.set("function", "3", "id", "48"); }, checkFunctionTable,
     "function, row 3 (id 48), column id: \"48\" where 3 belongs"},
    {"FunctionNameKeyOfAnotherRow", [](EditedTables& t) { t.set("function", "7", "name", "131a8"); },
     checkFunctionTable, "function, row 7 (id 7), column name: \"131a8\" where the key \"131a7\" belongs"},
    {"FunctionPictureOffTheRule",
     [](EditedTables& t) { t.set("function", "41", "images", "images/icon/item/20001041_icon.png"); },
     checkFunctionTable, "(id 41), column images"},
    {"RequirementWithoutValue", [](EditedTables& t) { t.set("function", "9", "level", "1"); },
     checkFunctionTable, "function, row 9 (id 9), column level: \"1\" is not a kind and a value"},
    {"StepOfTheEnumerationMissing", [](EditedTables& t) { t.erase("new_guide1", "300150"); },
     checkNewGuideTables, "new_guide1, row 50 (id 300151), column id: \"300151\" where 300150 belongs"},
    {"OriginPointNoStep", [](EditedTables& t) { t.set("new_guide1", "300120", "origin_point", "300100"); },
     checkNewGuideTables, "new_guide1, row 20 (id 300120), column origin_point"},
    {"ScaleNoNumber", [](EditedTables& t) { t.set("new_guide1", "300105", "scale", ""); },
     checkNewGuideTables, "new_guide1, row 5 (id 300105), column scale: not a number"},
    {"RepeatedWeight", [](EditedTables& t) { t.set("guide", "100102", "weight", "1"); }, checkGuideTable,
     "guide, row 3 (id 100102), column weight: repeats the weight of row 1"},
    {"WeightNoNumber", [](EditedTables& t) { t.set("guide", "100103", "weight", "x"); }, checkGuideTable,
     "(id 100103), column weight: not a number"},
    {"NotForcedIdOffItsKind", [](EditedTables& t) { t.set("guide_not_force", "2003", "kind", "3"); },
     checkNotForcedGuide, "guide_not_force, row 6 (id 2003), column id: is not kind × 1000 + step"},
    {"NotForcedStepGap", [](EditedTables& t) { t.erase("guide_not_force", "4002"); }, checkNotForcedGuide,
     "(id 4003), column step: expected step 2 of kind 4"},
    {"NotForcedUnknownWindow",
     [](EditedTables& t) { t.set("guide_not_force", "1003", "window_name", "missions"); },
     checkNotForcedGuide, "(id 1003), column window_name: \"missions\" is not a win_name of window"},
    {"FunctionGuideOfUnknownGuide", [](EditedTables& t) { t.set("function_guide", "2", "function_id", "2"); },
     checkFunctionGuideAndAssist, "function_guide, row 2 (id 2), column function_id"},
    {"AssistantNoHero", [](EditedTables& t) { t.set("guide_assist", "1003", "partner_id", "123"); },
     checkFunctionGuideAndAssist, "guide_assist, row 3 (id 1003), column partner_id"},
};

// The name of a case becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rules, GuidePlantedFault, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozu::guide_data
