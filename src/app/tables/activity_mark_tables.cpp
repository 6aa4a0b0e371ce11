/*
 * Loads three sets of activity tiers the same way, each row stored under its id with its number
 * cells left optional. A missing number isn't turned into 0 here but by the getters on reading, so
 * a 0 from them can be a written 0 or no value.
 */
#include "app/tables/activity_mark_tables.h"

namespace ozu {

ActivityServerChargeTable::ActivityServerChargeTable(const TableParser& parser) {
    parser.parse("activity_server_charge", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.num = row.number("num");
        r.vip = row.number("vip");
    });
}

ActivityStoneTable::ActivityStoneTable(const TableParser& parser) {
    parser.parse("activity_stone", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.dayMin = row.number("day_min");
        r.dayMax = row.number("day_max");
        r.recharge = row.number("recharge");
        r.level = row.number("level");
    });
}

ActivitySakuraChargeTable::ActivitySakuraChargeTable(const TableParser& parser) {
    parser.parse("activity_sakura_charge", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.recharge = row.number("recharge");
    });
}

}  // namespace ozu
