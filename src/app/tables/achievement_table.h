#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// What the player can achieve, in stages: its name and description keys, each stage's target and
// points, and whether the list leaves it out.
class AchievementTable {
public:
    explicit AchievementTable(const TableParser& parser);

    // 1 for an achievement the list leaves out, else 0.
    int isHide(int64_t id) const { return rows_.value(id, &Row::hide, false) ? 1 : 0; }
    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    const std::string& desc(int64_t id) const { return rows_.text(id, &Row::desc); }
    const std::vector<double>& targets(int64_t id) const { return rows_.list(id, &Row::targets); }
    const std::vector<double>& points(int64_t id) const { return rows_.list(id, &Row::points); }
    bool has(int64_t id) const { return rows_.find(id) != nullptr; }

private:
    struct Row {
        std::string name, desc;
        std::vector<double> targets, points;
        bool hide = false;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
