#pragma once

#include <string>
#include <string_view>

#include "lib/battle/tables/battle_tables.h"

namespace battle {

// Replays a stored report (the answer that holds it under "battle_report", or the report
// itself) and returns {"frames", "pawns": [each pawn's final state]} as one JSON line.
// A report that is no JSON or breaks a rule stops with a battle_error naming the field.
std::string replay_report(const tables_ptr& tables, std::string_view text, const std::string& name);

}  // namespace battle
