/*
 * Copies each row of the gift table into a Row, which the getters in the header read.
 */
#include "app/tables/gift_table.h"

namespace ozu {

GiftTable::GiftTable(const TableParser& parser) {
    parser.parse("gift", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.items = row.numbers("items");
        r.itemNums = row.numbers("item_nums");
        r.drops = row.numbers("drops");
        // The amounts are stored without a default, so an absent cell stays distinct from 0 until
        // a getter decides.
        r.crystal = row.number("crystal");
        r.mana = row.number("mana");
        r.arenaCoin = row.number("arena_coin");
        r.marchCoin = row.number("march_coin");
        r.luckyCoin = row.number("lucky_coin");
        r.exp = row.number("exp");
        r.soul = row.number("soul");
        r.badge = row.number("badge");
        r.vip = row.number("vip");
        r.exBadge = row.number("ex_badge");
        r.desc = row.text("desc");
    });
}

}  // namespace ozu
