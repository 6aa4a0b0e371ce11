// The shipped achievement levels keep the rules of achievement_rules.h, and each rule catches its
// fault: the shipped table with one planted fault fails with the table, row and column of it.
#include <gtest/gtest.h>

#include "achievement_rules.h"
#include "support/table_edit.h"

namespace ozu::achievement_data {
namespace {

using test::EditedTables;
using test::PlantedCase;

// Runs each rule on the unedited tables. This also underpins the planted cases below, which rely
// on the edit being the one thing wrong.
TEST(ShippedAchievementTables, KeepEveryRule) {
    const LoadedTables& data = LoadedTables::shipped();
    for (auto rule : {checkLevels, checkAwards, checkAchievements}) {
        // A fresh report for each rule keeps the failures of one rule out of the text printed for
        // the next.
        CheckReport report;
        rule(data, report);
        EXPECT_TRUE(report.ok()) << report.text();
    }
}

// Holds no state of its own. Both case lists at the end of the namespace run through this one
// fixture.
class PlantedAchievementFault : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedAchievementFault, IsReportedWithTableRowAndColumn) {
    test::expectPlantedFaultReported(GetParam());
}

// checkAwards needs both tables, and checkLevels just the first. The set must stay above CASES,
// because objects at namespace scope are initialized in the order they are defined here and the
// rows use it.
const std::set<std::string> TABLES = {"achievement_level", "item"};

// Each case gives a test name, the edit, the rule to run, the expected text and the tables. Rows
// are edited by id but reported by position: erasing id 5 moves id 6 up, so LevelGap expects "row
// 5 (id 6)". CurrencyFirst uses two known ids, so the order alone is at fault.
const PlantedCase CASES[] = {
    {"LevelGap", [](EditedTables& t) { t.erase("achievement_level", "5"); }, checkLevels,
     "achievement_level, row 5 (id 6), column point_level", TABLES},
    {"PointsFall", [](EditedTables& t) { t.set("achievement_level", "4", "points", "100"); }, checkLevels,
     "achievement_level, row 4 (id 4), column points: does not rise", TABLES},
    {"FirstLevelNeedsPoints", [](EditedTables& t) { t.set("achievement_level", "1", "points", "5"); },
     checkLevels, "achievement_level, row 1 (id 1), column points: the first level needs no points", TABLES},
    {"CountMissing", [](EditedTables& t) { t.set("achievement_level", "3", "item_nums", "5"); }, checkAwards,
     "achievement_level, row 3 (id 3), column item_nums: has 1 items where items has 2", TABLES},
    {"UnknownItem", [](EditedTables& t) { t.set("achievement_level", "6", "items", "99999999|-2"); },
     checkAwards, "achievement_level, row 6 (id 6), column items: 99999999 is neither", TABLES},
    {"CurrencyFirst", [](EditedTables& t) { t.set("achievement_level", "7", "items", "-1|40001001"); },
     checkAwards, "achievement_level, row 7 (id 7), column items: the award must start with an item", TABLES},
    {"ZeroCount", [](EditedTables& t) { t.set("achievement_level", "8", "item_nums", "0|300"); }, checkAwards,
     "achievement_level, row 8 (id 8), column item_nums: \"0\" is not a positive whole count", TABLES},
    {"AwardAtTheStart",
     [](EditedTables& t) {
         // Both cells get one entry, so the lists still pair up and the fault left is an award on
         // level 1.
         t.set("achievement_level", "1", "items", "40001001");
         t.set("achievement_level", "1", "item_nums", "1");
     },
     checkAwards, "achievement_level, row 1 (id 1), column items: the first level", TABLES},
};

const std::set<std::string> LIST = {"achievement", "translation_zh_tw"};

// TargetsFall passes 10, then fails at 5 because it is not above 10. FractionPoints keeps three
// entries, so the pairing holds and 2.5 itself is what gets reported.
const PlantedCase LIST_CASES[] = {
    {"Untranslated", [](EditedTables& t) { t.set("achievement", "2", "name", "NO_SUCH_KEY"); },
     checkAchievements, "achievement, row 2 (id 2), column name", LIST},
    {"UnknownKind", [](EditedTables& t) { t.set("achievement", "3", "kind", "7"); }, checkAchievements,
     "achievement, row 3 (id 3), column kind: \"7\" is not a kind", LIST},
    {"TargetsFall", [](EditedTables& t) { t.set("achievement", "1", "targets", "10|5|40"); },
     checkAchievements, "achievement, row 1 (id 1), column targets: \"5\" is not a whole target", LIST},
    {"PointsUnpaired", [](EditedTables& t) { t.set("achievement", "2", "points", "10|20"); },
     checkAchievements, "achievement, row 2 (id 2), column points: has 2 items where targets has 3", LIST},
    {"FractionPoints", [](EditedTables& t) { t.set("achievement", "3", "points", "10|2.5|40"); },
     checkAchievements, "achievement, row 3 (id 3), column points: \"2.5\"", LIST},
    {"HideFlag", [](EditedTables& t) { t.set("achievement", "3", "is_hide", "yes"); }, checkAchievements,
     "achievement, row 3 (id 3), column is_hide", LIST},
};

// The prefix must differ from that of the other instantiation, since both use the same fixture.
// The case name becomes the end of the test name, so it must be unique in its list and hold no
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(AchievementListRules, PlantedAchievementFault, ::testing::ValuesIn(LIST_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(AchievementRules, PlantedAchievementFault, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozu::achievement_data
