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

ActivityJigsawTable::ActivityJigsawTable(const TableParser& parser) {
    parser.parse("activity_jigsaw", [this](const TableRow& row) {
        auto whole = [&row](const char* column) -> std::optional<long long> {
            const std::optional<double> v = row.number(column);
            return v ? std::optional<long long>(static_cast<long long>(*v)) : std::nullopt;
        };
        tiles_[row.key("id")] = {whole("type"), whole("amount")};
    });
}

std::optional<long long> ActivityJigsawTable::type(long long id) const {
    auto it = tiles_.find(id);
    return it == tiles_.end() ? std::nullopt : it->second.type;
}

std::optional<long long> ActivityJigsawTable::amount(long long id) const {
    auto it = tiles_.find(id);
    return it == tiles_.end() ? std::nullopt : it->second.amount;
}

}  // namespace ozu
