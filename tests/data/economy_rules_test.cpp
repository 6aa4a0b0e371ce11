// Each rule of the economy data check catches its fault: the shipped tables with one planted
// fault fail with the table, row and column of that fault.
#include <gtest/gtest.h>

#include "economy_rules.h"
#include "support/table_edit.h"

namespace ozu::economy_data {
namespace {

using test::EditedTables;
using test::PlantedCase;

class PlantedEconomyFault : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedEconomyFault, IsReportedWithTableRowAndColumn) {
    test::expectPlantedFaultReported(GetParam());
}

const std::set<std::string> PROGRESSION = {"player", "vip", "translation_zh_tw"};

const PlantedCase CASES[] = {
    {"ColumnsOutOfOrder",
     [](EditedTables& t) { std::swap(t.doc("vip")["keys"][1], t.doc("vip")["keys"][2]); }, checkKeys,
     "vip: keys are [id, sweep_card, charge_req", PROGRESSION},
    {"LevelGap", [](EditedTables& t) { t.erase("player", "50"); }, checkNumbering,
     "player, row 50 (id 51), column lev: \"51\" where 50 belongs", PROGRESSION},
    {"MissingTopLevel", [](EditedTables& t) { t.erase("vip", "15"); }, checkNumbering,
     "vip: column id ends at 14, expected 15", PROGRESSION},
    {"RepeatedLevel", [](EditedTables& t) { t.duplicate("vip", "3"); }, checkNumbering,
     "vip, row 17 (id 3), column id", PROGRESSION},
    {"TextKeyOfAnotherRow", [](EditedTables& t) { t.set("vip", "4", "vip_privilege2", "112b5"); },
     checkGeneratedTexts,
     "vip, row 5 (id 4), column vip_privilege2: \"112b5\" where the key \"112b4\" belongs", PROGRESSION},
    {"TextWithoutTranslation", [](EditedTables& t) { t.erase("translation_zh_tw", "112a7"); },
     checkGeneratedTexts, "vip, row 8 (id 7), column vip_privilege1: no translation for \"112a7\"",
     PROGRESSION},
    {"TotalIsNotTheRunningSum", [](EditedTables& t) { t.set("player", "30", "exp", "361"); },
     checkPlayerLevels, "player, row 30 (id 30), column total_exp", PROGRESSION},
    {"HeroAvatarOfAnItem",
     [](EditedTables& t) { t.set("avatar", "10001006", "partner_id", "50001001"); },
     checkAvatarsAndCamp,
     "avatar, row 6 (id 10001006), column partner_id: 50001001 is not a hero",
     {"avatar", "avatar_frame", "item"}},
    {"SpecialFrameWithoutItem",
     [](EditedTables& t) { t.set("avatar_frame", "80010001", "type", "4"); },
     checkAvatarsAndCamp,
     "avatar_frame, row 2 (id 80010001), column id: a special frame must be an item",
     {"avatar", "avatar_frame", "item"}},
    {"ChestOfNoItem",
     [](EditedTables& t) { t.set("treasure_type", "2004", "chest", "60001002|1|60001008"); },
     checkAvatarsAndCamp,
     "treasure_type, row 7 (id 2004), column chest: 1 is not an item",
     {"treasure_type", "treasure_location", "item"}},
    {"LocationOfUnknownKind",
     [](EditedTables& t) { t.set("treasure_location", "3", "treasure_type", "3002|3004"); },
     checkAvatarsAndCamp,
     "treasure_location, row 3 (id 3), column treasure_type: \"3004\"",
     {"treasure_type", "treasure_location", "item"}},
    {"CampTextWithTheCommonKey",
     [](EditedTables& t) { t.set("treasure_type", "3003", "name", "130a3003"); },
     checkGeneratedTexts,
     "treasure_type, row 17 (id 3003), column name: \"130a3003\" where the key \"130a4003\"",
     {"treasure_type", "translation_zh_tw"}},
    {"BonusTextWithoutItsNumber",
     [](EditedTables& t) {
         for (auto& r : t.doc("translation_zh_tw")["rows"]) {
             if (r[0] == "129a2") r[1] = "拾荒金幣收益提升";
         }
     },
     checkGeneratedTexts,
     "treasure_skill, row 2 (id 2), column desc: the text",
     {"treasure_skill", "translation_zh_tw"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, PlantedEconomyFault, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozu::economy_data
