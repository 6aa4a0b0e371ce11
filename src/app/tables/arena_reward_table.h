#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The daily rewards by rank band of an arena: band i covers the ranks above band i − 1's range up
// to its own. The arena and the peak arena are two instances; they differ in their coin column.
class ArenaRewardTable {
public:
    ArenaRewardTable(const TableParser& parser, std::string_view table, std::string_view coinColumn);
    // arena_reward, paying arena coins.
    static ArenaRewardTable arena(const TableParser& parser);
    // top_reward, paying peak-arena coins.
    static ArenaRewardTable peak(const TableParser& parser);

    const std::vector<int64_t>& ids() const { return rows_.ids(); }
    const std::vector<double>& getRangeTable() const { return ranges_; }
    // The band of a rank: the first band, walking the keys 1, 2, 3 ..., whose range is at least
    // the rank; 0 past the last band.
    int64_t getID(double rank) const;
    double range(int64_t id) const { return rows_.number(id, &Row::range, 0); }
    double dailyCrystal(int64_t id) const { return rows_.number(id, &Row::crystal, 0); }
    double dailyMana(int64_t id) const { return rows_.number(id, &Row::mana, 0); }
    double dailyArenaCoin(int64_t id) const { return rows_.number(id, &Row::coin, 0); }
    // Nothing for a band without a row; a cell of "0" gives {0}.
    const std::vector<double>* dailyItem(int64_t id) const { return rows_.ptr(id, &Row::items); }
    const std::vector<double>* dailyItemNum(int64_t id) const { return rows_.ptr(id, &Row::counts); }
    // Crystals per place climbed inside the band; nothing without a row (and always for the peak
    // arena, which has no such column).
    std::optional<double> rankRewardCrystal(int64_t id) const { return rows_.maybe(id, &Row::climb); }

private:
    struct Row {
        std::optional<double> range, crystal, mana, coin, climb;
        std::vector<double> items, counts;
    };
    RowsById<Row> rows_;
    std::vector<double> ranges_;
};

using PeakArenaRewardTable = ArenaRewardTable;

}  // namespace ozu
