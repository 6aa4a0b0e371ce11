/*
 * Reads the four stone counts and prices of each star into one row; empty cells turn into 0 only
 * in the getters.
 */
#include "app/tables/star_table.h"

namespace ozu {

StarTable::StarTable(const TableParser& parser) {
    parser.parse("star", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("star"));
        r.evolveNum = row.number("evolve_num");
        r.evolvePrice = row.number("evolve_price");
        r.summonNum = row.number("summon_num");
        r.summonPrice = row.number("summon_price");
    });
}

}  // namespace ozu
