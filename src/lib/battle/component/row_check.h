#pragma once

namespace battle {

class battle_tables;

// Refuses every row the battle components could not use in a fight, so that a check run
// right after loading catches bad shipped data before a battle stops half-way on it.
// Throws a battle_error naming the table and the id.
void check_component_rows(const battle_tables& tables);

}  // namespace battle
