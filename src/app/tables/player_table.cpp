/*
 * Copies the player table into rows keyed by the lev cell; a repeated level replaces the whole
 * earlier row, so no cell carries over.
 */
#include "app/tables/player_table.h"

namespace ozu {

PlayerTable::PlayerTable(const TableParser& parser) {
    parser.parse("player", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("lev"));
        r.energy = row.number("energy");
        r.exp = row.number("exp");
        r.awardEnergy = row.number("award_energy");
        r.totalExp = row.number("total_exp");
        r.heroLev = row.number("hero_lev");
    });
}

}  // namespace ozu
