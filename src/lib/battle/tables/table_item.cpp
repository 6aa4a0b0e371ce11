/*
 * Turns each item row into three maps under one id: attribute ids, attribute values and enchant
 * values summed over levels. Lookups return a shared empty list or a null pointer for a missing id
 * instead of throwing.
 */
#include "lib/battle/tables/table_item.h"

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/tables/row_reading.h"

namespace battle {

namespace {
// Lookups return references, so a miss needs a list that outlives the call.
const std::vector<int> no_ids;
const std::vector<double> no_values;
}  // namespace

table_item::table_item(const table_source& src) {
    src.parseRow("item", [&](const table_row& r) {
        auto n = to_number(r["id"]);
        if (!n) throw battle_error("item: id is not a number");
        static const auto fumo_columns = numbered_columns<5>("fumo_value");
        std::array<cell_text, 5> fumo;
        for (int l = 1; l <= 5; ++l) fumo[l - 1] = r[fumo_columns[l]];
        parse_row(to_int(*n), r["attr_ids"], r["attr_values"], fumo);
    });
}

void table_item::parse_row(int id, cell_ref attr_ids, cell_ref attr_values,
                           const std::array<cell_text, 5>& fumo_values) {
    // A repeated item id replaces the earlier row.
    std::vector<int> ids;
    for (double v : cell_numbers(attr_ids)) ids.push_back(to_int(v));
    attrIds_[id] = std::move(ids);
    attrValues_[id] = cell_numbers(attr_values);
    // Slot 0 stays empty so that a level can be used directly as the index.
    std::array<std::vector<double>, 6> fumo{};
    for (int l = 1; l <= 5; ++l) fumo[l] = cell_numbers(fumo_values[l - 1]);
    // Levels must go upwards, since each adds the total already built below it. Lists 10, then 5
    // and 2, then 1 become 10, then 15 and 2, then 16: a position the lower level lacks adds 0,
    // and one the current level lacks is dropped.
    for (int l = 2; l <= 5; ++l) {
        for (size_t p = 0; p < fumo[l].size(); ++p) fumo[l][p] += p < fumo[l - 1].size() ? fumo[l - 1][p] : 0;
    }
    fumoValues_[id] = std::move(fumo);
}

const std::vector<int>& table_item::attrIds(int id) const {
    auto it = attrIds_.find(id);
    return it == attrIds_.end() ? no_ids : it->second;
}

const std::vector<double>& table_item::attrValues(int id) const {
    auto it = attrValues_.find(id);
    return it == attrValues_.end() ? no_values : it->second;
}

const std::vector<double>& table_item::fumoValues(int id, int level) const {
    auto it = fumoValues_.find(id);
    if (it == fumoValues_.end() || level < 1 || level > 5) return no_values;
    return it->second[level];
}

const std::array<std::vector<double>, 6>* table_item::fumoValues(int id) const {
    auto it = fumoValues_.find(id);
    return it == fumoValues_.end() ? nullptr : &it->second;
}

}  // namespace battle
