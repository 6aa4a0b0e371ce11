#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The city's buildings by building id: texts, the function that opens each, its opening rule, its
// wall ring and its map positions.
class BuildFuncTable {
public:
    // The highest level of a building whose cell is empty.
    static constexpr double DEFAULT_MAX_LEVEL = 10;

    BuildFuncTable(const TableParser& parser, const TranslationTable& translation);

    const std::string& name(int64_t id) const;
    const std::string* desc(int64_t id) const;
    // The upgrade texts, one entry per line; empty for an id without a row.
    std::vector<std::string> upgradeDesc(int64_t id) const;
    // 0 for a cell of "0"; DEFAULT_MAX_LEVEL only for an empty cell or an id without a row.
    double getMaxLevel(int64_t id) const;
    // 0 for an empty or blank cell: the building then opens by its level rule.
    double funcID(int64_t id) const;
    std::optional<double> isShow(int64_t id) const;
    std::optional<double> x(int64_t id) const;
    std::optional<double> y(int64_t id) const;
    std::optional<double> rx(int64_t id) const;
    std::optional<double> ry(int64_t id) const;
    // The opening rule: kind, value.
    const std::vector<double>* openLev(int64_t id) const;
    std::optional<double> showLev(int64_t id) const;
    std::string title(int64_t id) const;

    // The ids whose is_show is 1, in file order.
    const std::vector<int64_t>& getAllBuildings() const { return shown_; }
    int64_t getMaxId() const { return rows_.maxId(); }

private:
    struct Row {
        std::string name, desc, upgrade, title;
        std::optional<double> maxLevel, funcId, isShow, x, y, rx, ry, showLev;
        std::vector<double> openLev;
    };
    RowsById<Row> rows_;
    std::vector<int64_t> shown_;
};

}  // namespace ozu
