/*
 * Loads the like thresholds and the daily roll's boxes, each row under its id.
 */
#include "app/tables/activity_page_tables.h"

namespace ozu {

ActivityFBTable::ActivityFBTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("activity_facebook_like", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        // Translated once, at load, so the stored name doesn't follow later changes in the
        // translation table.
        r.name = translation.translation(row.text("name"));
        r.likes = row.number("like_num");
        gifts_[id] = row.number("gift_id").value_or(0);
    });
}

ActivityDailyRollTable::ActivityDailyRollTable(const TableParser& parser) {
    parser.parse("activity_daily_rolling", [&](const TableRow& row) {
        // The row's id is the weekday that the getters take.
        Row& r = rows_.replace(row.key("id"));
        r.items = row.numbers("item_id");
        r.counts = row.numbers("item_num");
        r.multiples = row.numbers("multiple");
    });
}

}  // namespace ozu
