#pragma once

// Consistency rules of the achievement point levels; every failure names the table, the row and
// the column.

#include "support/table_check.h"

namespace ozu::achievement_data {

using test::CheckReport;
using test::LoadedTables;

// Levels numbered from 1 without gaps, the points rising from 0 at level 1.
void checkLevels(const LoadedTables& tables, CheckReport& report);
// Awards pair their ids with positive counts, name items or the crystal (-1) and mana (-2), and
// start with an item, which is what makes a level's award one that can be taken; level 1 has none,
// and some level has one.
void checkAwards(const LoadedTables& tables, CheckReport& report);
// Achievements numbered from 1 with translated names and descriptions, a kind the server can
// judge, rising positive whole targets each paired with positive whole points, and a 0 or 1 hide
// flag.
void checkAchievements(const LoadedTables& tables, CheckReport& report);

}  // namespace ozu::achievement_data
