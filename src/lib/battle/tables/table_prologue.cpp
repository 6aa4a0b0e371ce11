/*
 * Fills data_ from the prologue_battle table in the constructor, with 0 as the fallback of each
 * cell; later calls only look rows up by id.
 */
#include "lib/battle/tables/table_prologue.h"

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/tables/row_reading.h"

namespace battle {

table_prologue::table_prologue(const table_source& src) {
    parse_into(src, "prologue_battle", "duplicated start table attr id", data_,
               [](prologue_row& p, const table_row& r) {
                   p.monster_id = to_int(cell_number(r["monster_id"], 0));
                   p.time = to_int(cell_number(r["time"], 0));
                   p.pos_x = to_int(cell_number(r["postionX"], 0));
                   p.pos_y = to_int(cell_number(r["postionY"], 0));
               });
}

const prologue_row& table_prologue::row(int id) const {
    auto it = data_.find(id);
    if (it == data_.end()) throw battle_error("prologue row doesn't exist, id: " + std::to_string(id));
    return it->second;
}

// Counts up from id 1 and stops at the first gap: ids 1, 2 and 4 give 2, and a table without id 1
// gives 0.
int table_prologue::rowCount() const {
    int n = 0;
    while (data_.count(n + 1)) ++n;
    return n;
}

}  // namespace battle
