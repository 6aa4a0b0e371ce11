/*
 * Loads three activity tables by one pattern: most cells go to the row store, while one number per
 * id goes to a separate map that can be handed out whole.
 */
#include "app/tables/activity_level_tables.h"

namespace ozu {

ActivityLevelUpTable::ActivityLevelUpTable(const TableParser& parser) {
    parser.parse("activity_levelup", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.name = row.text("name");
        r.desc = row.text("des");
        r.level = row.number("level");
        // An empty gift cell is stored as 0, so each row read has an entry; a repeated id keeps
        // the last gift.
        gifts_[id] = row.number("gift").value_or(0);
    });
}

ActivityNewLevUpTable::ActivityNewLevUpTable(const TableParser& parser) {
    parser.parse("activity_new_levelup", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.name = row.text("name");
        r.giftDesc = row.text("gift_desc");
        r.icon = row.text("icon");
        r.level = row.number("level");
        gifts_[id] = row.number("gift").value_or(0);
    });
}

ActivityFundTable::ActivityFundTable(const TableParser& parser) {
    parser.parse("activity_fund", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.name = row.text("name");
        r.gift = row.number("gift");
        // Here the level goes to the map and the gift stays in the row, the reverse of the two
        // tables above.
        levels_[id] = row.number("level").value_or(0);
    });
}

}  // namespace ozu
