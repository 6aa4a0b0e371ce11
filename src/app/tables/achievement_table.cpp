/*
 * Reads the achievement rows once, at construction, keeping the name and description as the raw
 * cell text, with no translation here.
 */
#include "app/tables/achievement_table.h"

namespace ozu {

AchievementTable::AchievementTable(const TableParser& parser) {
    parser.parse("achievement", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = row.text("name");
        r.desc = row.text("desc");
        r.targets = row.numbers("targets");
        r.points = row.numbers("points");
        r.hide = row.flag("is_hide");
    });
}

}  // namespace ozu
