/*
 * Loads the "auro" table into a map by id when constructed; row() is the lookup behind the
 * header's list accessors, so they share its handling of an unknown id.
 */
#include "lib/battle/tables/table_auro.h"

#include "lib/battle/tables/row_reading.h"

namespace battle {

table_auro::table_auro(const table_source& src) {
    parse_into(src, "auro", "duplicated auro table attr id", auros_, [](auro_row& a, const table_row& r) {
        a.target_type = int_list(r["target_type"]);
        a.attr_id = int_list(r["attr_id"]);
        a.init = cell_numbers(r["init"]);
        a.step = cell_numbers(r["step"]);
    });
}

const auro_row& table_auro::row(int id) const {
    return find_row(auros_, id, "auro");
}

}  // namespace battle
