#pragma once

// Rules of the activity, festival, arena, sign-in and invitation tables, run over a folder of data
// table files. Every failure names the table, the row (counted from 1, with its id) and the column.

#include "support/table_check.h"

namespace ozu::activity_data {

using test::CheckReport;
using test::LoadedTable;
using test::LoadedTables;

// activity: ids 1001 to 1036 without 1026, generated keys, class names the factory builds.
void checkActivityRegistry(const LoadedTables& tables, CheckReport& report);
// The page reward tables: row counts as shipped, numbered from 1; items and heroes that exist;
// gifts that exist (once the gift table ships); the fan page's texts naming its thresholds.
void checkActivityRewards(const LoadedTables& tables, CheckReport& report);
// Lucky boards, red packets and time-limited packs.
void checkLuckyAndPacks(const LoadedTables& tables, CheckReport& report);
// New-year buffs are auras, prizes and the exchange item exist, rank bands rise.
void checkNewYearMonster(const LoadedTables& tables, CheckReport& report);
// Arena bands, the peak arena's hourly bands, spots and layouts.
void checkArenas(const LoadedTables& tables, CheckReport& report);
// Invitation types within the enumeration, sign-in days and friend gifts.
void checkSignInAndInvitations(const LoadedTables& tables, CheckReport& report);

}  // namespace ozu::activity_data
