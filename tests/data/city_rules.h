#pragma once

// Rules of the building and mission tables, run over a folder of data table files. Every failure
// names the table, the row (counted from 1, with its id) and the column.

#include "support/table_check.h"

namespace ozu::city_data {

using test::CheckReport;
using test::LoadedTable;
using test::LoadedTables;

// building_function: ids 1 to 24, generated keys, functions that exist, and a building with a
// function repeating that function's opening rule (building 15 excepted, as shipped).
void checkBuildingRegistry(const LoadedTables& tables, CheckReport& report);
// Name plates and figures belong to buildings; walkers carry one entry per waypoint; click sounds
// are sounds.
void checkBuildingFigures(const LoadedTables& tables, CheckReport& report);
// Farm and city hall: levels 1 to 30, paired lists of equal length, required buildings that exist.
void checkBuildingLevels(const LoadedTables& tables, CheckReport& report);
// mission: ids cover the DAILY and MISSION enumerations, types 1 or 2, meal rows in a chain, award
// forms, and go ids naming stages (once the stages ship).
void checkMissions(const LoadedTables& tables, CheckReport& report);
// The chests: five daily, two weekly, thresholds as the window draws them, gifts that exist (once
// the gifts ship).
void checkMissionChests(const LoadedTables& tables, CheckReport& report);

}  // namespace ozu::city_data
