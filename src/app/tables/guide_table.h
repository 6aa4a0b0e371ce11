#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "engine/base/geometry.h"

namespace ozu {

// The first guide version's forced guide: steps run by ascending weight, and steps marked with
// `record` 1 are the ones saved as progress.
class GuideTable {
public:
    // A weight that is no number stops the build: the order could not be made.
    explicit GuideTable(const TableParser& parser);

    double weight(int64_t id) const;  // 0
    double record(int64_t id) const;  // 0
    // The step ids by ascending weight (equal weights keep file order).
    const std::vector<int64_t>& getSortIds() const { return sorted_; }
    // The step after `id` in weight order; -1 after the last or for an id the table lacks.
    int64_t getNextId(int64_t id) const;
    // The last recorded step at or before `id` in weight order (`id` itself when recorded), 0
    // when none; for an id the table lacks, the last recorded step of the whole table.
    int64_t getRecordId(int64_t id) const;

    std::optional<engine::Vec2> getPos(int64_t id) const;
    double dx(int64_t id) const;
    double dy(int64_t id) const;
    bool dflip(int64_t id) const;
    const std::string* desc(int64_t id) const;
    const std::string* mask(int64_t id) const;
    const std::string& UIRes(int64_t id) const;

private:
    struct Row {
        double weight = 0, record = 0, dx = 0, dy = 0, x = 0, y = 0;
        bool dflip = false;
        std::string desc, mask, uiRes;
    };
    RowsById<Row> rows_;
    std::vector<int64_t> sorted_;
};

}  // namespace ozu
