#include "app/tables/festival_tables.h"

#include "app/core/cell_functions.h"

namespace ozu {

BeachBossTable::BeachBossTable(const TableParser& parser) {
    parser.parse("beach_boss", [this](const TableRow&) { ++count_; });
}

StarTreasureExploreTable::StarTreasureExploreTable(const TableParser& parser) {
    parser.parse("star_treasure_explore", [this](const TableRow& row) {
        std::vector<int64_t>& items = items_[row.key("floor")];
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

}  // namespace ozu
