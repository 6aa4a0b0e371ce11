#include "lib/battle/tables/table_auro.h"

#include "lib/battle/config/battle_error.h"

namespace battle {

namespace {
std::vector<int> int_list(const cell_text& cell) {
    std::vector<int> out;
    for (double v : cell_numbers(cell)) out.push_back(static_cast<int>(v));
    return out;
}
}  // namespace

table_auro::table_auro(const table_source& src) {
    src.parseRow("auro", [&](const table_row& r) {
        auto n = to_number(r["id"]);
        if (!n) throw battle_error("auro: id is not a number");
        const int id = static_cast<int>(*n);
        if (auros_.count(id)) throw battle_error("duplicated auro table attr id " + std::to_string(id));
        auro_row a;
        a.target_type = int_list(r["target_type"]);
        a.attr_id = int_list(r["attr_id"]);
        a.init = cell_numbers(r["init"]);
        a.step = cell_numbers(r["step"]);
        auros_.emplace(id, std::move(a));
    });
}

const auro_row& table_auro::row(int id) const {
    auto it = auros_.find(id);
    if (it == auros_.end()) throw battle_error("auro doesn't exist, id: " + std::to_string(id));
    return it->second;
}

}  // namespace battle
