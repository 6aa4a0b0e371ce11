/*
 * Loads the world boss schedule and its daily rewards from two separate tables, each filled
 * completely by its constructor and only read afterwards.
 */
#include "app/tables/world_boss_tables.h"

namespace ozu {

WorldBossTable::WorldBossTable(const TableParser& parser) {
    parser.parse("world_boss", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("order_num"));
        // Without a number, week and day_num stay unset here and read as 1 through their getters,
        // while the times and the two ids reach the caller as missing.
        r.week = row.number("week");
        r.dayNum = row.number("day_num");
        r.campaign = row.number("campaign_id");
        r.monster = row.number("monster_id");
        r.showStart = row.number("show_time_start");
        r.showEnd = row.number("show_time_end");
        r.openStart = row.number("open_time_start");
        r.openEnd = row.number("open_time_end");
        r.skills = row.numbers("show_skill");
        r.picture = row.text("pic_address");
    });
}

WorldBossAwardTable::WorldBossAwardTable(const TableParser& parser) {
    parser.parse("world_boss_award", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        // The getter passes a missing range on as missing, while the reward amounts fall back to
        // 0.
        r.range = row.number("range");
        r.diamond = row.number("daily_diamond");
        r.mana = row.number("daily_mana");
        r.coin = row.number("daily_coin");
        r.item = row.number("daily_item");
        r.itemNum = row.number("daily_item_num");
    });
}

}  // namespace ozu
