/*
 * Fills three spending-activity readers while they are constructed. For each row the parser hands
 * over, a callback stores the descriptive columns in rows_ and the gift in the separate gifts_
 * map, both under the row's id.
 */
#include "app/tables/activity_spending_tables.h"

namespace ozu {

ActivityConsumeTable::ActivityConsumeTable(const TableParser& parser) {
    parser.parse("activity_consume", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.name = row.text("name");
        r.consume = row.number("consume");
        // A row without a gift still enters the map, with 0, because the page counts its rows by
        // this map.
        gifts_[id] = row.number("gift").value_or(0);
    });
}

ActivityDailyChargeTable::ActivityDailyChargeTable(const TableParser& parser) {
    parser.parse("activity_daily_charge", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        rows_.replace(id).name = row.text("name");
        gifts_[id] = row.number("gift").value_or(0);
    });
}

ActivityDailyChargeNewTable::ActivityDailyChargeNewTable(const TableParser& parser) {
    parser.parse("activity_daily_charge_new", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.name = row.text("name");
        r.desc = row.text("desc");
        r.icon = row.text("icon");
        r.recharge = row.number("recharge");
        gifts_[id] = row.number("gift").value_or(0);
    });
}

}  // namespace ozu
