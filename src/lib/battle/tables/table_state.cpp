/*
 * Reads the skill_state rows into states_ once, in the constructor, and serves them by id
 * afterwards.
 */
#include "lib/battle/tables/table_state.h"

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/tables/row_reading.h"

namespace battle {

table_state::table_state(const table_source& src) {
    parse_into(src, "skill_state", "duplicated state table id", states_,
               [](state_row& s, const table_row& r) {
                   // Each number falls back to 0 on its own, so a row with gaps is still kept and
                   // its other cells stay usable.
                   s.condition = to_int(cell_number(r["condition"], 0));
                   s.condition_param = cell_numbers(r["condition_param"]);
                   s.skill = to_int(cell_number(r["skill"], 0));
                   s.buff = to_int(cell_number(r["buff"], 0));
                   s.behavior = to_int(cell_number(r["behavior"], 0));
                   s.behavior_param = cell_numbers(r["behavior_param"]);
               });
}

// Throws rather than inventing an empty state; call hasID first where an id may be absent.
const state_row& table_state::row(int id) const {
    auto it = states_.find(id);
    if (it == states_.end()) throw battle_error("state doesn't exist, state id: " + std::to_string(id));
    return it->second;
}

}  // namespace battle
