/*
 * Loads three peak arena tables by id: the map spots, the layouts that list spot ids, and the
 * hourly rewards by band of points.
 */
#include "app/tables/peak_arena_tables.h"

namespace ozu {

PeakPointTable::PeakPointTable(const TableParser& parser) {
    parser.parse("peak_point", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.x = row.number("x");
        r.y = row.number("y");
        r.left = row.number("is_left");
    });
}

PeakPointsTable::PeakPointsTable(const TableParser& parser) {
    parser.parse("peak_points",
                 [&](const TableRow& row) { rows_.replace(row.key("id")).points = row.numbers("points"); });
}

const std::vector<double>& PeakPointsTable::getPoints(int64_t id) const {
    // Static because a reference to it is returned. Only a layout without a row gets it; a row
    // with an empty list gives that empty list.
    static const std::vector<double> none{0};
    const std::vector<double>* points = rows_.ptr(id, &Row::points);
    return points ? *points : none;
}

TopHourRewardTable::TopHourRewardTable(const TableParser& parser) {
    parser.parse("top_hour_reward", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.low = row.number("integral_min");
        r.high = row.number("integral_max");
        r.reward = row.number("hour_reward");
    });
}

}  // namespace ozu
