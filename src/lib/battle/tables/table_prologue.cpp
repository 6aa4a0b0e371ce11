#include "lib/battle/tables/table_prologue.h"

#include "lib/battle/config/battle_error.h"

namespace battle {

table_prologue::table_prologue(const table_source& src) {
    src.parseRow("prologue_battle", [&](const table_row& r) {
        auto n = to_number(r["id"]);
        if (!n) throw battle_error("prologue_battle: id is not a number");
        const int id = static_cast<int>(*n);
        if (data_.count(id)) throw battle_error("duplicated start table attr id " + std::to_string(id));
        prologue_row p;
        p.monster_id = static_cast<int>(cell_number(r["monster_id"], 0));
        p.time = static_cast<int>(cell_number(r["time"], 0));
        p.pos_x = static_cast<int>(cell_number(r["postionX"], 0));
        p.pos_y = static_cast<int>(cell_number(r["postionY"], 0));
        data_.emplace(id, p);
    });
}

const prologue_row& table_prologue::row(int id) const {
    auto it = data_.find(id);
    if (it == data_.end()) throw battle_error("prologue row doesn't exist, id: " + std::to_string(id));
    return it->second;
}

int table_prologue::rowCount() const {
    int n = 0;
    while (data_.count(n + 1)) ++n;
    return n;
}

}  // namespace battle
