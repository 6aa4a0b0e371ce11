/*
 * Puts daily and weekly chests into one set of rows, so the getters need only a chest number and
 * not its kind.
 */
#include "app/tables/mission_reward_table.h"

namespace ozu {

MissionRewardTable::MissionRewardTable(const TableParser& parser) {
    parser.parse("mission_reward_daily", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.medal = row.number("medal");
        r.gift = row.number("gift_exp");
        r.gift2 = row.number("gift_march_coin");
    });
    // Weekly chests follow the daily ones, so that one index selects any chest.
    parser.parse("mission_reward_week", [&](const TableRow& row) {
        // Weekly ids 1 and 2 become chests 6 and 7. Daily ids have to stay within 1 to 5, or they
        // share a number with a weekly chest.
        Row& r = rows_.replace(row.key("id") + DAILY_MISSION_NUM);
        r.medal = row.number("medal");
        r.gift = row.number("gift");
        // Weekly chests have one gift cell, so both gift getters give the same value for them.
        r.gift2 = row.number("gift");
    });
}

double MissionRewardTable::medal(int64_t chest) const {
    return rows_.number(chest, &Row::medal, 0);
}
double MissionRewardTable::gift(int64_t chest) const {
    return rows_.number(chest, &Row::gift, 0);
}
double MissionRewardTable::gift2(int64_t chest) const {
    return rows_.number(chest, &Row::gift2, 0);
}

}  // namespace ozu
