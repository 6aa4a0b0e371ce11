#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/tables/table_parser.h"

namespace ozu {

// The beach event's bosses, one row each, fought in the order of their ids.
class BeachBossTable {
public:
    explicit BeachBossTable(const TableParser& parser);

    long long getBossCount() const { return count_; }

private:
    long long count_ = 0;
};

// The star-treasure tower: per floor, the special items whose award status the floor shows.
class StarTreasureExploreTable {
public:
    explicit StarTreasureExploreTable(const TableParser& parser);

    // Empty for a floor the table does not hold.
    const std::vector<int64_t>& specialItem(long long floor) const;

private:
    std::map<long long, std::vector<int64_t>> items_;
};

// The jigsaw board's tiles by id: the notice kind whose counts apply to a tile, and the count
// that lets it be put.
class ActivityJigsawTable {
public:
    explicit ActivityJigsawTable(const TableParser& parser);

    std::optional<long long> type(long long id) const;
    std::optional<long long> amount(long long id) const;

private:
    struct Tile {
        std::optional<long long> type, amount;
    };
    std::map<long long, Tile> tiles_;
};

}  // namespace ozu
