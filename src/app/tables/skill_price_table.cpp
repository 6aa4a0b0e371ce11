/*
 * Stores one mana value per level from the skill price table, keyed by `lev`.
 */
#include "app/tables/skill_price_table.h"

namespace ozu {

SkillPriceTable::SkillPriceTable(const TableParser& parser) {
    parser.parse("skill_price",
                 [this](const TableRow& row) { rows_.replace(row.key("lev")).mana = row.number("mana"); });
}

}  // namespace ozu
