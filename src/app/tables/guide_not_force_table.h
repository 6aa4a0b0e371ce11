#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The steps of the hint guides that do not force the player, a step id being kind × 1000 + step.
class GuideNotForceTable {
public:
    explicit GuideNotForceTable(const TableParser& parser);

    double kind(int64_t id) const;  // 0
    double step(int64_t id) const;
    // The number of rows of the same kind as this row; 0 for an id without a row.
    int stepsCount(int64_t id) const;
    const std::string& windowName(int64_t id) const;
    double x(int64_t id) const;
    double y(int64_t id) const;
    double width(int64_t id) const;
    double height(int64_t id) const;
    bool dialog(int64_t id) const;
    // 0 when the cell is no number; nothing for an id without a row.
    std::optional<double> dx(int64_t id) const;
    std::optional<double> dy(int64_t id) const;
    bool dflip(int64_t id) const;
    // A translation key, translated when shown; nothing for an id without a row.
    const std::string* desc(int64_t id) const;

private:
    struct Row {
        double kind = 0, step = 0, x = 0, y = 0, width = 0, height = 0;
        std::optional<double> dx, dy;  // 0 in place of a cell that is no number
        bool dialog = false, dflip = false;
        std::string windowName, desc;
    };
    RowsById<Row> rows_;
    std::unordered_map<double, int> kindCounts_;
};

}  // namespace ozu
