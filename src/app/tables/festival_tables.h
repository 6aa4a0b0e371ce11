#pragma once

#include <cstdint>
#include <map>
#include <string>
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

// The kite kinds: each kind's name, the charge that earns its bonus kites and how many.
class KiteTable {
public:
    explicit KiteTable(const TableParser& parser);

    // Empty, 0 and 0 for a kind the table does not hold.
    const std::string& name(long long kind) const;
    long long amount(long long kind) const;
    long long activityAmount(long long kind) const;

private:
    struct Kind {
        std::string name;
        long long amount = 0;
        long long activityAmount = 0;
    };
    const Kind* find(long long kind) const;
    std::map<long long, Kind> kinds_;
};

// The sakura festival's recipes: the material items one festival item takes, one entry per unit taken.
class ActivitySakura2CookTable {
public:
    explicit ActivitySakura2CookTable(const TableParser& parser);

    // Empty for an item that is no festival item.
    const std::vector<int64_t>& material(long long itemId) const;

private:
    std::map<long long, std::vector<int64_t>> materials_;
};

// The strength of the sakura festival's monsters by colour: the player level a colour starts at
// and the star it fights with.
class ActivitySakura2MonsterTable {
public:
    explicit ActivitySakura2MonsterTable(const TableParser& parser);

    // The highest colour whose level the player has reached; the lowest colour below them all.
    int getColorByLevel(long long level) const;
    // 0 for a colour the table does not hold.
    int star(int color) const;
    long long level(int color) const;

private:
    struct Grade {
        long long level = 0;
        int star = 0;
    };
    std::map<int, Grade> grades_;
};

}  // namespace ozu
