#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The achievement point levels: the points each level needs and the award it carries.
class AchievementLevelTable {
public:
    explicit AchievementLevelTable(const TableParser& parser);

    double points(int64_t level) const { return rows_.number(level, &Row::points, 0); }
    // The award's item ids (negative for currencies) and counts, by position; empty for none.
    const std::vector<double>& items(int64_t level) const { return rows_.list(level, &Row::items); }
    const std::vector<double>& itemNums(int64_t level) const { return rows_.list(level, &Row::nums); }
    // The level shown once every award is taken: the highest one that carries an award.
    bool isMaxCanAwardLev(int64_t level) const { return maxAwardLevel_ && *maxAwardLevel_ == level; }

private:
    struct Row {
        std::optional<double> points;
        std::vector<double> items, nums;
    };
    RowsById<Row> rows_;
    std::optional<int64_t> maxAwardLevel_;
};

}  // namespace ozu
