/*
 * Loads one arena's reward bands by id and finds the band a rank falls in. Two factories use the
 * same loader, differing only in the table and coin column they pass.
 */
#include "app/tables/arena_reward_table.h"

namespace ozu {

ArenaRewardTable::ArenaRewardTable(const TableParser& parser, std::string_view table,
                                   std::string_view coinColumn) {
    parser.parse(table, [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.range = row.number("range");
        r.crystal = row.number("daily_diamond");
        r.mana = row.number("daily_mana");
        r.coin = row.number(coinColumn);
        r.climb = row.number("rank_reward_diamond");
        r.items = row.numbers("daily_item");
        r.counts = row.numbers("daily_item_num");
        // Gets 0 where the cell holds no number, while the row keeps its range empty, which ends
        // the walk in getID.
        ranges_.push_back(r.range.value_or(0));
    });
}

ArenaRewardTable ArenaRewardTable::arena(const TableParser& parser) {
    return ArenaRewardTable(parser, "arena_reward", "daily_arena_coin");
}

ArenaRewardTable ArenaRewardTable::peak(const TableParser& parser) {
    return ArenaRewardTable(parser, "top_reward", "daily_top_coin");
}

// With ranges 1, 3 and 10, rank 3 gives band 2, rank 4 gives band 3 and rank 11 gives 0. Ids must
// run from 1 without gaps, as the first missing one ends the walk.
int64_t ArenaRewardTable::getID(double rank) const {
    for (int64_t id = 1;; ++id) {
        const Row* row = rows_.find(id);
        if (!row || !row->range) return 0;
        if (*row->range >= rank) return id;
    }
}

}  // namespace ozu
