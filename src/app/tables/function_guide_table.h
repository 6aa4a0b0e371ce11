#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The tap-through tips that introduce a newly opened function, step by step.
class FunctionGuideTable {
public:
    explicit FunctionGuideTable(const TableParser& parser);

    // The step ids of one function guide in file order; empty for a guide without steps.
    const std::vector<int64_t>& getFunctionIDs(int64_t functionGuide) const;

    // The highlighted box: centre and size; 0 when absent.
    double getKuangX(int64_t id) const;
    double getKuangY(int64_t id) const;
    double getKuangWidth(int64_t id) const;
    double getKuangHeight(int64_t id) const;
    double dx(int64_t id) const;
    double dy(int64_t id) const;
    // True only for a cell of 1.
    bool dflip(int64_t id) const;
    bool isMove(int64_t id) const;
    // The tip's text as written; nothing for an id without a row.
    const std::string* desc(int64_t id) const;

private:
    struct Row {
        std::string desc;
        double dx = 0, dy = 0, x = 0, y = 0, width = 0, height = 0;
        bool dflip = false, isMove = false;
    };
    RowsById<Row> rows_;
    std::unordered_map<int64_t, std::vector<int64_t>> steps_;
};

}  // namespace ozu
