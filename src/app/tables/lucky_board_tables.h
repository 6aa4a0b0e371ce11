#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// A lucky crystal draw board: the prize of each of its cells, in the order the light runs. Both
// boards (activity_gold_indiana and activity_gold_indiana_new) are instances of this class.
class ActivityGoldIndianaTable {
public:
    static constexpr std::string_view FIRST_BOARD = "activity_gold_indiana";
    static constexpr std::string_view SECOND_BOARD = "activity_gold_indiana_new";

    ActivityGoldIndianaTable(const TableParser& parser, const TranslationTable& translation,
                             std::string_view table = FIRST_BOARD);

    const std::vector<int64_t>& ids() const { return rows_.ids(); }
    double itemId(int64_t id) const { return rows_.number(id, &Row::item, 0); }
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    double num(int64_t id) const { return rows_.number(id, &Row::count, 0); }
    // The grand prize cell.
    bool isValua(int64_t id) const { return rows_.flag(id, &Row::valua); }

private:
    struct Row {
        std::string name;
        std::optional<double> item, count, valua;
    };
    RowsById<Row> rows_;
};

// The extra boxes of both boards, opened by the number of draws.
class ActivityGoldIndianaGiftTable {
public:
    explicit ActivityGoldIndianaGiftTable(const TableParser& parser);

    const std::vector<int64_t>& ids() const { return rows_.ids(); }
    double raffleTime(int64_t id) const { return rows_.number(id, &Row::raffles, 0); }
    double itemId(int64_t id) const { return rows_.number(id, &Row::item, 0); }
    double giftId(int64_t id) const { return rows_.number(id, &Row::gift, 0); }
    double num(int64_t id) const { return rows_.number(id, &Row::count, 0); }

private:
    struct Row {
        std::optional<double> raffles, item, gift, count;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
