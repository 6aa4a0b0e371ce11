/*
 * Fills the point levels and, in the same pass, notes the highest level that carries an award.
 */
#include "app/tables/achievement_level_table.h"

namespace ozu {

AchievementLevelTable::AchievementLevelTable(const TableParser& parser) {
    parser.parse("achievement_level", [&](const TableRow& row) {
        int64_t level = row.key("point_level");
        Row& r = rows_.replace(level);
        r.points = row.number("points");
        r.items = row.numbers("items");
        r.nums = row.numbers("item_nums");
        // Row order doesn't matter: award levels 3, 10, 7 leave 10.
        if (!r.items.empty() && (!maxAwardLevel_ || level > *maxAwardLevel_)) maxAwardLevel_ = level;
    });
}

}  // namespace ozu
