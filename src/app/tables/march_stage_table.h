#pragma once

#include <cstdint>
#include <optional>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The march map's stage positions: where each stage's building and reward box stand, in map
// units from the map's left edge and down from its top edge.
class MarchStageTable {
public:
    explicit MarchStageTable(const TableParser& parser);

    struct Place {
        double x = 0, y = 0, bx = 0, by = 0;
    };
    // Nothing for a stage without a row.
    std::optional<Place> place(int64_t stage) const;

private:
    struct Row {
        std::optional<double> x, y, bx, by;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
