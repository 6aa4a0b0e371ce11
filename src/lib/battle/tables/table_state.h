/*
 * Keeps the skill states by id; every column accessor goes through row(id) and so throws for an
 * unknown id, while hasID only tests.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "lib/battle/tables/table.h"

namespace battle {

struct state_row {
    // The 0 of the number fields also stands for a missing cell, so the two cannot be told apart
    // later.
    int condition = 0;
    std::vector<double> condition_param;
    int skill = 0;
    int buff = 0;  // a cell listing two ids is not one number: 0
    int behavior = 0;
    std::vector<double> behavior_param;
};

// The conditional skill states.
class table_state : public table {
public:
    explicit table_state(const table_source& src);

    bool hasID(int id) const { return states_.count(id) != 0; }
    const std::unordered_map<int, state_row>& rows() const { return states_; }
    const state_row& row(int id) const;
    int condition(int id) const { return row(id).condition; }
    const std::vector<double>& conditionParam(int id) const { return row(id).condition_param; }
    int skill(int id) const { return row(id).skill; }
    int behavior(int id) const { return row(id).behavior; }
    const std::vector<double>& behaviorParam(int id) const { return row(id).behavior_param; }
    int buff(int id) const { return row(id).buff; }

private:
    // Filled only by the constructor, so references from row() stay valid while the table lives.
    std::unordered_map<int, state_row> states_;
};

}  // namespace battle
