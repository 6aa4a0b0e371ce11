#pragma once

// Consistency rules of the economy, progression and display tables (player levels, VIP, gifts,
// pools, shops, summons, avatars, ranks, the scavenger camp). A rule whose table does not ship
// is skipped; every failure names the table, the row and the column.

#include "support/table_check.h"

namespace ozu::economy_data {

using test::CheckReport;
using test::LoadedTable;
using test::LoadedTables;

// The keys line of each table, exactly and in sheet order.
void checkKeys(const LoadedTables& tables, CheckReport& report);
// Tables numbered without gaps (player levels 1 to 100, VIP levels 0 to 15, the use counts and
// the reward bands from 1), and numeric keys that never repeat.
void checkNumbering(const LoadedTables& tables, CheckReport& report);
// A translated cell is its table's prefix, its column's letter and the row id, with a text.
void checkGeneratedTexts(const LoadedTables& tables, CheckReport& report);
// Hero avatars name heroes, item avatars and special frames items, VIP frames a level; the
// camp's chests are items and its locations name kinds of the kind table.
void checkAvatarsAndCamp(const LoadedTables& tables, CheckReport& report);
// The player table's total experience is the running sum of the steps.
void checkPlayerLevels(const LoadedTables& tables, CheckReport& report);

}  // namespace ozu::economy_data
