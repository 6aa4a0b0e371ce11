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
// Gift items are items, gift drops are pools, and every gift any table or setting names is a gift.
void checkGifts(const LoadedTables& tables, CheckReport& report);
// Pool entries are pool x 1000 + n, give items and weigh 10000 in all; every named pool exists; the
// mana and crystal summons draw from pools that hold a hero.
void checkPools(const LoadedTables& tables, CheckReport& report);
// Shops: refresh times rise within the day, refresh keys are refresh_cost columns, slot counts match
// the slot tables, guild-dungeon shops name their chapter, slot weights add up to 10000.
void checkShops(const LoadedTables& tables, CheckReport& report);
// Store product ids have their form; the settings' experience items give experience.
void checkProducts(const LoadedTables& tables, CheckReport& report);
// The player table's total experience is the running sum of the steps.
void checkPlayerLevels(const LoadedTables& tables, CheckReport& report);

}  // namespace ozu::economy_data
