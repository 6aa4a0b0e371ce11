#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The shop kinds by shop code: names, pictures, refresh currency and times, and the guild chapter
// of a guild-dungeon shop.
class ShopTable {
public:
    // The translation table must outlive the reader: names are translated at each call.
    ShopTable(const TableParser& parser, const TranslationTable& translation);

    const std::string& name(int64_t shop) const;
    const std::string* shopIcon(int64_t shop) const { return rows_.ptr(shop, &Row::icon); }
    const std::string* shopImage(int64_t shop) const { return rows_.ptr(shop, &Row::image); }
    std::optional<double> isTeamShop(int64_t shop) const { return rows_.maybe(shop, &Row::isTeamShop); }
    // The currency a paid refresh costs.
    double refreshType(int64_t shop) const { return rows_.number(shop, &Row::refreshType, 1); }
    // Seconds of the day, ascending.
    const std::vector<double>& refreshTimes(int64_t shop) const { return rows_.list(shop, &Row::times); }
    // The shop's guild chapter (0 for an empty cell), nothing without a row.
    std::optional<double> teamDungeonHomologousIds(int64_t shop) const;
    const std::map<int64_t, double>& teamDungeonHomologousIds() const { return chapters_; }
    // The first refresh time strictly later than `secondOfDay`, -1 when none is left that day. Needs
    // a shop with a row; another is logged and answers -1.
    double nextRefreshTime(int64_t shop, double secondOfDay) const;

private:
    struct Row {
        std::string name, icon, image;
        std::optional<double> isTeamShop, refreshType;
        std::vector<double> times;
    };
    const TranslationTable& translation_;
    RowsById<Row> rows_;
    std::map<int64_t, double> chapters_;
};

}  // namespace ozu
