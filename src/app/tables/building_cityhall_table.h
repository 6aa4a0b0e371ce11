#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// City hall levels from building_government.
class BuildingCityhallTable {
public:
    BuildingCityhallTable(const TableParser& parser, const TranslationTable& translation);

    // Nothing for a level without a row.
    const std::string* desc(int64_t level) const;
    // Seconds the level takes to build.
    std::optional<double> time(int64_t level) const;
    const std::vector<double>* resourcesId(int64_t level) const;
    const std::vector<double>* resourcesNum(int64_t level) const;
    const std::vector<double>* typeRequest(int64_t level) const;
    const std::vector<double>* functionRequestLevel(int64_t level) const;

private:
    struct Row {
        std::string desc;
        std::optional<double> time;
        std::vector<double> resourcesId, resourcesNum, typeRequest, functionRequestLevel;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
