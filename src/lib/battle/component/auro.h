#pragma once

#include <vector>

namespace battle {

struct auro_row;

// A standing change of attributes spread by one pawn (or by the battle mode, pawn id -1)
// over a side or over everybody. Its values never change once made.
class auro {
public:
    auro(int pawn_id, int team_type, int table_id, int level, const auro_row& row);

    // Whether a pawn of that sex takes this aura's values.
    bool touches(int sex) const;

    int pawn_id;
    int team_type;
    int table_id;
    int level;
    std::vector<int> target_type;  // 0 everybody, 1 own side, 2 other side
    std::vector<int> sex_filter;   // 3 men, 4 women, 5 monsters; empty for all
    std::vector<int> attr_id;
    std::vector<double> attr_val;  // per attr_id position: init + level × step
};

}  // namespace battle
