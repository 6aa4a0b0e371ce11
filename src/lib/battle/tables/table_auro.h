/*
 * Keeps the auro rows by id and hands out their lists by reference. The list accessors go through
 * row(), while hasID() tests the map directly.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "lib/battle/tables/table.h"

namespace battle {

struct auro_row {
    std::vector<int> target_type;  // 0..2 the side, 3..5 the kind of pawn
    std::vector<int> attr_id;
    std::vector<double> init, step;
};

class table_auro : public table {
public:
    explicit table_auro(const table_source& src);

    bool hasID(int id) const { return auros_.count(id) != 0; }
    const auro_row& row(int id) const;
    const std::vector<int>& targetType(int id) const { return row(id).target_type; }
    const std::vector<int>& attrIDs(int id) const { return row(id).attr_id; }
    const std::vector<double>& attrInit(int id) const { return row(id).init; }
    const std::vector<double>& attrStep(int id) const { return row(id).step; }

private:
    // Filled in the constructor alone. References handed out point into these rows, so they must
    // not outlive the table.
    std::unordered_map<int, auro_row> auros_;
};

}  // namespace battle
