#pragma once

// Rules of the function-open and guide tables, run over a folder of data table files. Every
// failure names the table, the row (counted from 1, with its id) and the column.

#include "support/table_check.h"

namespace ozu::guide_data {

using test::CheckReport;
using test::LoadedTable;
using test::LoadedTables;

// function: ids 1 to 47 in order, covering FunctionID; its generated keys and pictures; every
// requirement a kind and a value, a stage requirement naming a stage (once the stages ship).
void checkFunctionTable(const LoadedTables& tables, CheckReport& report);
// new_guide1 holds one row per GuideVersionB step in step order, new_guide its own version's,
// and every origin point is a step of its table.
void checkNewGuideTables(const LoadedTables& tables, CheckReport& report);
// guide: weights are distinct numbers.
void checkGuideTable(const LoadedTables& tables, CheckReport& report);
// guide_not_force: id = kind × 1000 + step, steps 1 upward without gaps, windows that exist.
void checkNotForcedGuide(const LoadedTables& tables, CheckReport& report);
// function_guide steps belong to known guides; guide_assist lends heroes that exist.
void checkFunctionGuideAndAssist(const LoadedTables& tables, CheckReport& report);

}  // namespace ozu::guide_data
