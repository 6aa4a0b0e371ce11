#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Farm levels: what raising the farm to each level costs and what the level gives.
class BuildingFarmTable {
public:
    explicit BuildingFarmTable(const TableParser& parser);

    double time(int64_t level) const;  // 0
    const std::vector<double>& resourcesId(int64_t level) const;
    const std::vector<double>& resourcesNum(int64_t level) const;
    const std::vector<double>& typeRequest(int64_t level) const;
    const std::vector<double>& functionRequestLevel(int64_t level) const;
    // The table has no farmer_limit column, so this is 0 at every level.
    double peopleLimit(int64_t level) const;
    std::optional<double> produce(int64_t level) const;
    std::optional<double> survivorLimit(int64_t level) const;

private:
    struct Row {
        std::optional<double> time, farmerLimit, produce, survivorLimit;
        std::vector<double> resourcesId, resourcesNum, typeRequest, functionRequestLevel;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
