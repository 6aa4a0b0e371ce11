#pragma once

// Consistency rules of the battle, campaign and side-mode tables (battles and the prologue, the
// chapter map's stages and chapters, guild stages and chapters, trials, challenges, the march,
// the world and new-year bosses). A rule whose table does not ship is skipped; every failure
// names the table, the row and the column.

#include "support/table_check.h"

namespace ozu::campaign_data {

using test::CheckReport;
using test::LoadedTable;
using test::LoadedTables;

// Keys exactly as the tables' sheets hold them, numbered ids, generated texts.
void checkKeysAndTexts(const LoadedTables& tables, CheckReport& report);
// Battle rows: known modes, the special rows, monsters, listed cells, waves without gaps, stories,
// map paths by mode, single-wave modes, and every battle named by a stage or a special id.
void checkBattles(const LoadedTables& tables, CheckReport& report);
// The prologue's 92 spawns of its six monsters inside its frames, columns and rows.
void checkPrologue(const LoadedTables& tables, CheckReport& report);
// Stages: battles of the mode their kind fights, the chapter lists, the chapter of each id, bosses
// and super and guild stages paired both ways, shown monsters and items, chapter boxes.
void checkStages(const LoadedTables& tables, CheckReport& report);
// Trials, challenges, world-boss and new-year stages point at stages of their kinds; no side-mode
// stage lies inside a chapter; guild stages, guild chapters and guild shops match one to one.
void checkSideModes(const LoadedTables& tables, CheckReport& report);

}  // namespace ozu::campaign_data
