#pragma once

// Consistency rules of the battle tables (heroes, monsters, models, skills, buffs, auras,
// skill states, items), run over a folder of data table files. Every failure names the
// table, the row (counted from 1 as in the file, with its id) and the column.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lib/battle/tables/cells.h"
#include "support/table_check.h"

namespace ozu::battle_data {

using test::CheckReport;
using test::LoadedTable;
using test::LoadedTables;

// Cells as the battle readers see them: their own cut and number reading.
inline std::vector<std::string> splitBar(std::string_view cell) {
    return battle::split2str(cell, "|");
}
inline std::optional<double> number(std::string_view cell) {
    return battle::to_number(cell);
}

// The tables every rule below reads; a missing one is reported once.
void requireBattleTables(const LoadedTables& tables, CheckReport& report);
// battle_partner, partner_attr and partner hold the same heroes, each with its item row of type -1.
void checkHeroTables(const LoadedTables& tables, CheckReport& report);
// No monster id is a hero id.
void checkMonsterIds(const LoadedTables& tables, CheckReport& report);
// Models, skills, buffs, states and summoned monsters named anywhere exist.
void checkReferences(const LoadedTables& tables, CheckReport& report);
// Every skill a pawn or a trigger can cast has at least one skill_model row.
void checkCastSkillsHaveLooks(const LoadedTables& tables, CheckReport& report);
// Lists that pair by position have equal lengths.
void checkParallelLists(const LoadedTables& tables, CheckReport& report);
// Attribute ids lie in 1 to 45 and value lists cover their ids.
void checkAttributes(const LoadedTables& tables, CheckReport& report);
// Shield types, buff states, state conditions and behaviours, and the skill codes are known.
void checkCodes(const LoadedTables& tables, CheckReport& report);
// Ids of the battle tables are numbers and never repeat (skill_model: the pair).
void checkUniqueIds(const LoadedTables& tables, CheckReport& report);
// Every translated cell of these tables is one of the translation keys.
void checkTranslated(const LoadedTables& tables, const std::set<std::string>& keys, CheckReport& report);

}  // namespace ozu::battle_data
