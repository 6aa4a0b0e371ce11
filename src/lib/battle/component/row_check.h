#pragma once

#include <filesystem>

#include "lib/battle/tables/battle_tables.h"

namespace battle {

// Refuses every row the battle components could not use in a fight, so that a check run
// right after loading catches bad shipped data before a battle stops half-way on it.
// Throws a battle_error naming the table, the id and the column.
void check_component_rows(const battle_tables& tables);

// The loading every host goes through: the readers, then the row check. The readers sit
// below the components, so the check cannot live inside load_battle_tables itself.
tables_ptr load_checked_battle_tables(const std::filesystem::path& dir);
tables_ptr load_checked_battle_tables(const table_source& src);

}  // namespace battle
