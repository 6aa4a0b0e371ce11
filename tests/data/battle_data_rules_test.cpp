// Each rule of the battle data check catches its fault: the shipped tables with one
// planted fault fail with the table, row and column of that fault.
#include <gtest/gtest.h>

#include <functional>

#include "battle_data_rules.h"
#include "support/table_edit.h"

namespace ozu::battle_data {
namespace {

using Fixture = test::EditedTables;
using Case = test::PlantedCase;

// Holds no state of its own: each PlantedCase carries its edit, the rule to run and the text to
// expect, so the cases do not depend on each other or on their order.
class PlantedFault : public ::testing::TestWithParam<Case> {};

TEST_P(PlantedFault, IsReportedWithTableRowAndColumn) {
    test::expectPlantedFaultReported(GetParam());
}

// Each entry gives, by position, the test name, the edit, the rule to run and a piece of the
// expected message. The piece is worded to fit one fault, so an unrelated failure does not pass
// for it. In ShortAttributeValues the cell becomes "40", one item beside two ids, hence "has 1
// items where attr_ids has 2". AttributeIdBeyond45 plants 46, the first number past the upper
// limit. A new rule needs its own entry here, and a reworded message must be changed here too.
const Case CASES[] = {
    {"MonsterWithAHeroId", [](Fixture& f) { f.set("monster", "80110501", "id", "10001002"); },
     checkMonsterIds, "monster, row "},
    {"HeroWithoutAttributeRow", [](Fixture& f) { f.erase("partner_attr", "10001003"); }, checkHeroTables,
     "(id 10001003), column id: hero has no partner_attr row"},
    {"HeroWithoutItemRow", [](Fixture& f) { f.erase("item", "10001004"); }, checkHeroTables,
     "(id 10001004), column id: hero has no item row of type -1"},
    {"PartnerWithoutHero", [](Fixture& f) { f.erase("battle_partner", "10001005"); }, checkHeroTables,
     "partner, row 5 (id 10001005), column id: has no battle_partner row"},
    {"SkillNamesUnknownBuff", [](Fixture& f) { f.set("skill", "10030001", "buff", "100200161|77"); },
     checkReferences, "skill, row 3 (id 10030001), column buff: names buff 77"},
    {"HeroNamesUnknownModel",
     [](Fixture& f) { f.set("battle_partner", "10001002", "model_ids", "10001002|123"); }, checkReferences,
     "(id 10001002), column model_ids: names model 123"},
    {"BuffNamesUnknownPart", [](Fixture& f) { f.set("buff", "101", "buff_state", "13"); }, checkReferences,
     "(id 101), column buff_state: names buff_state row 13"},
    {"StateCastsUnknownSkill", [](Fixture& f) { f.set("skill_state", "2", "skill", "42"); }, checkReferences,
     "(id 2), column skill: names skill 42"},
    {"SummonOfUnknownMonster",
     [](Fixture& f) { f.set("battle_partner", "10001011", "summon", "95000111|5"); }, checkReferences,
     "(id 10001011), column summon: names monster 5"},
    {"CastSkillWithoutLook", [](Fixture& f) { f.eraseWhere("skill_model", "skill_id", "10010002"); },
     checkCastSkillsHaveLooks,
     "(id 10001002), column skill0: casts skill 10010002 that has no skill_model row"},
    {"ShortAttributeValues", [](Fixture& f) { f.set("item", "20001002", "attr_values", "40"); },
     checkParallelLists, "(id 20001002), column attr_values: has 1 items where attr_ids has 2"},
    {"StateWithoutSlot", [](Fixture& f) { f.set("battle_partner", "10001007", "state_skill", ""); },
     checkParallelLists, "(id 10001007), column state_skill: has 0 items"},
    {"AttributeIdBeyond45", [](Fixture& f) { f.set("auro", "10001007", "attr_id", "46"); }, checkAttributes,
     "auro, row 2 (id 10001007), column attr_id: attribute id '46' is not in 1 to 45"},
    {"ShortColourVector", [](Fixture& f) { f.set("partner_attr", "10001001", "attr_color_3", "1|2|3"); },
     checkAttributes, "(id 10001001), column attr_color_3: holds 3 of 45"},
    {"ShieldOfNoType", [](Fixture& f) { f.set("buff_shield", "2", "shield_type", "0"); }, checkCodes,
     "buff_shield, row 2 (id 2), column shield_type"},
    {"UnknownCondition", [](Fixture& f) { f.set("skill_state", "2", "condition", "13"); }, checkCodes,
     "(id 2), column condition"},
    {"UnknownBehaviour", [](Fixture& f) { f.set("skill_state", "2", "behavior", "8"); }, checkCodes,
     "(id 2), column behavior"},
    {"UnknownBuffState", [](Fixture& f) { f.set("buff_state", "4", "state", "3|10"); }, checkCodes,
     "(id 4), column state: buff state '10'"},
    {"UnknownTargeting", [](Fixture& f) { f.set("skill", "10010001", "targeting", "K1"); }, checkCodes,
     "(id 10010001), column targeting"},
    {"HitWithoutCoefficient", [](Fixture& f) { f.set("skill", "10020001", "ad_step", ""); }, checkCodes,
     "(id 10020001), column ad_step: is not a number"},
    {"RepeatedSkillId", [](Fixture& f) { f.duplicate("skill", "10010001"); }, checkUniqueIds,
     "(id 10010001), column id: id repeats"},
    {"RepeatedLook", [](Fixture& f) { f.duplicate("skill_model", "10010001"); }, checkUniqueIds,
     "column model_id: skill and model pair repeats"},
};

// The case name becomes part of the test name. GoogleTest accepts just letters, digits and
// underscores there and refuses duplicates, so a new entry in CASES needs a fresh name without
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Rules, PlantedFault, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattleDataCells, SplitAndNumberReadCellsAsTheBattleReadersDo) {
    // An empty cell is a list of no items, not a list with one empty item. StateWithoutSlot relies
    // on this when it expects "has 0 items".
    EXPECT_EQ(splitBar(""), std::vector<std::string>{});
    // Empty parts inside a list are kept, so the third item stays third. Dropping them would shift
    // every later item in lists that pair by position.
    EXPECT_EQ(splitBar("1||3"), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(splitBar("2|"), (std::vector<std::string>{"2", ""}));
    // The optional is compared with a plain number, so a cell that fails to parse gives a failed
    // expectation here and no access to an absent value.
    EXPECT_EQ(number(" 17 "), 17.0);
    EXPECT_EQ(number("-0.5"), -0.5);
    // The whole cell must be one number; a leading 1 is not enough. A list read as a number by
    // mistake therefore shows up as no value.
    EXPECT_FALSE(number("1|2").has_value());
    // Empty is told apart from 0, which lets a rule report a blank number cell, as
    // HitWithoutCoefficient expects for ad_step.
    EXPECT_FALSE(number("").has_value());
    EXPECT_FALSE(number("skill").has_value());
}

}  // namespace
}  // namespace ozu::battle_data
