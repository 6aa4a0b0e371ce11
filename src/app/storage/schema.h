#pragma once

#include <string_view>

#include "app/storage/sqlite_db.h"

namespace ozu::schema {

// CREATE TABLE IF NOT EXISTS for every table of each file; an existing table is left alone.
extern const Sql LOG_TABLES;
extern const Sql USER_DEFAULTS_TABLES;
extern const Sql CHAT_MESSAGE_TABLES;
extern const Sql FRIEND_MESSAGE_TABLES;
extern const Sql FRIEND_NEW_MESSAGE_COUNT_TABLES;
extern const Sql STATE_VARIABLE_TABLES;
extern const Sql GAME_TABLES;
extern const Sql RED_PACKET_STATE_TABLES;

// Adds a column a file of an earlier version lacks. The columns are looked at first, so a file that
// has it is not touched; false only when the column is missing and could not be added.
bool addColumnIfMissing(SqliteDb& db, std::string_view table, std::string_view column, Sql alter);

}  // namespace ozu::schema
