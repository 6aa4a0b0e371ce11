/*
 * Loads five small event tables, each in its constructor, and serves lookups from memory. Apart
 * from the boss table, which keeps just a row count, each class fills an ordered map whose key
 * comes from the row. Lookups never add an entry: a missing key gives an empty list, an empty
 * text, 0 or a null pointer.
 */
#include "app/tables/festival_tables.h"

#include "app/core/cell_functions.h"

namespace ozu {

BeachBossTable::BeachBossTable(const TableParser& parser) {
    // Counts rows without reading their ids, so the result is the number of rows the parser
    // delivers.
    parser.parse("beach_boss", [this](const TableRow&) { ++count_; });
}

StarTreasureExploreTable::StarTreasureExploreTable(const TableParser& parser) {
    parser.parse("star_treasure_explore", [this](const TableRow& row) {
        std::vector<int64_t>& items = items_[row.key("floor")];
        // operator[] returns the existing list when a floor comes again, so it is emptied first
        // and the last row wins: "11|12" followed by "13" leaves just 13.
        items.clear();
        for (double v : splitToNumber(row.text("special_item"), "|"))
            items.push_back(static_cast<int64_t>(v));
    });
}

const std::vector<int64_t>& StarTreasureExploreTable::specialItem(long long floor) const {
    static const std::vector<int64_t> none;
    auto it = items_.find(floor);
    return it == items_.end() ? none : it->second;
}

KiteTable::KiteTable(const TableParser& parser) {
    parser.parse("kite", [this](const TableRow& row) {
        // The values are given in the order of Kind's fields, so reordering that struct would swap
        // the two amounts without a compile error.
        kinds_[row.key("id")] = {row.text("name"), static_cast<long long>(row.number("amount").value_or(0)),
                                 static_cast<long long>(row.number("activity_amount").value_or(0))};
    });
}

const KiteTable::Kind* KiteTable::find(long long kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? nullptr : &it->second;
}

const std::string& KiteTable::name(long long kind) const {
    static const std::string none;
    const Kind* k = find(kind);
    return k ? k->name : none;
}

long long KiteTable::amount(long long kind) const {
    const Kind* k = find(kind);
    return k ? k->amount : 0;
}

long long KiteTable::activityAmount(long long kind) const {
    const Kind* k = find(kind);
    return k ? k->activityAmount : 0;
}

ActivitySakura2CookTable::ActivitySakura2CookTable(const TableParser& parser) {
    parser.parse("activity_sakura2_cook", [this](const TableRow& row) {
        std::vector<int64_t>& items = materials_[row.key("id")];
        // Cleared for a repeated id, so that two rows do not add up to one longer recipe. Equal
        // numbers within a cell are kept, as each stands for one unit.
        items.clear();
        for (double v : splitToNumber(row.text("material"), "|")) items.push_back(static_cast<int64_t>(v));
    });
}

const std::vector<int64_t>& ActivitySakura2CookTable::material(long long itemId) const {
    static const std::vector<int64_t> none;
    auto it = materials_.find(itemId);
    return it == materials_.end() ? none : it->second;
}

ActivitySakura2MonsterTable::ActivitySakura2MonsterTable(const TableParser& parser) {
    parser.parse("activity_sakura2_monster", [this](const TableRow& row) {
        grades_[static_cast<int>(row.key("color"))] = {
            static_cast<long long>(row.number("level").value_or(0)),
            static_cast<int>(row.number("star").value_or(0))};
    });
}

// Relies on the map running through colours in ascending order: each reached colour replaces the
// one before, so the last match is the highest. With colours 1, 2 and 3 starting at levels 1, 30
// and 60, level 45 gives 2 and level 0 gives 1. An empty table gives 1.
int ActivitySakura2MonsterTable::getColorByLevel(long long level) const {
    int color = grades_.empty() ? 1 : grades_.begin()->first;
    for (const auto& [c, grade] : grades_)
        if (grade.level <= level) color = c;
    return color;
}

int ActivitySakura2MonsterTable::star(int color) const {
    auto it = grades_.find(color);
    return it == grades_.end() ? 0 : it->second.star;
}

long long ActivitySakura2MonsterTable::level(int color) const {
    auto it = grades_.find(color);
    return it == grades_.end() ? 0 : it->second.level;
}

}  // namespace ozu
