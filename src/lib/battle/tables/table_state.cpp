#include "lib/battle/tables/table_state.h"

#include "lib/battle/config/battle_error.h"

namespace battle {

table_state::table_state(const table_source& src) {
    src.parseRow("skill_state", [&](const table_row& r) {
        auto n = to_number(r["id"]);
        if (!n) throw battle_error("skill_state: id is not a number");
        const int id = static_cast<int>(*n);
        if (states_.count(id)) throw battle_error("duplicated state table id " + std::to_string(id));
        state_row s;
        s.condition = static_cast<int>(cell_number(r["condition"], 0));
        s.condition_param = cell_numbers(r["condition_param"]);
        s.skill = static_cast<int>(cell_number(r["skill"], 0));
        s.buff = static_cast<int>(cell_number(r["buff"], 0));
        s.behavior = static_cast<int>(cell_number(r["behavior"], 0));
        s.behavior_param = cell_numbers(r["behavior_param"]);
        states_.emplace(id, std::move(s));
    });
}

const state_row& table_state::row(int id) const {
    auto it = states_.find(id);
    if (it == states_.end()) throw battle_error("state doesn't exist, state id: " + std::to_string(id));
    return it->second;
}

}  // namespace battle
