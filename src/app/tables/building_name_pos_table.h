#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Name plates of the buildings: offsets from the building's position.
class BuildingNamePosTable {
public:
    explicit BuildingNamePosTable(const TableParser& parser);

    // Nothing for an empty cell: such a building has no plate.
    std::optional<double> returnX(int64_t id) const;
    std::optional<double> returnY(int64_t id) const;
    double attentionX(int64_t id) const;  // 0
    double attentionY(int64_t id) const;

private:
    struct Row {
        std::optional<double> x, y, attentionX, attentionY;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
