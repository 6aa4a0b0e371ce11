#pragma once

#include <map>

#include "lib/battle/tables/table.h"

namespace battle {

struct prologue_row {
    int monster_id = 0;
    int time = 0;  // logic frame at which the monster enters
    int pos_x = 0, pos_y = 0;
};

// Scripted enemy entries of the prologue battle.
class table_prologue : public table {
public:
    explicit table_prologue(const table_source& src);

    const prologue_row& row(int id) const;
    int monsterId(int id) const { return row(id).monster_id; }
    int time(int id) const { return row(id).time; }
    int pos_x(int id) const { return row(id).pos_x; }
    int pos_y(int id) const { return row(id).pos_y; }
    // Rows counted from id 1 up to the first missing id.
    int rowCount() const;

private:
    std::map<int, prologue_row> data_;
};

}  // namespace battle
