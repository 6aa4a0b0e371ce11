/*
 * Loads the level rows keyed by lv; cells without a number stay empty until a getter reads them.
 */
#include "app/tables/partner_exp_table.h"

namespace ozu {

PartnerExpTable::PartnerExpTable(const TableParser& parser) {
    parser.parse("partner_exp", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("lv"));
        r.exp = row.number("exp");
        r.totalExp = row.number("total_exp");
    });
}

}  // namespace ozu
