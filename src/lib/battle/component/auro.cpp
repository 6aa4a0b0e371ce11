/*
 * Copies what one table row gives at one level into the aura's own lists, so nothing here needs
 * the row afterwards.
 */
#include "lib/battle/component/auro.h"

#include <algorithm>

#include "lib/battle/tables/table_auro.h"

namespace battle {

auro::auro(int pawn_id_, int team_type_, int table_id_, int level_, const auro_row& row)
    : pawn_id(pawn_id_), team_type(team_type_), table_id(table_id_), level(level_) {
    const auto& init = row.init;
    const auto& step = row.step;
    const auto& attr_ids = row.attr_id;
    // Codes outside 0 to 5 are dropped.
    for (int v : row.target_type) {
        if (v >= 0 && v <= 2) {
            target_type.push_back(v);
        } else if (v >= 3 && v <= 5) {
            sex_filter.push_back(v);
        }
    }
    for (size_t i = 0; i < attr_ids.size(); ++i) {
        attr_id.push_back(attr_ids[i]);
        // A short init or step list counts as 0 from its end on: init 10, step 2 at level 3 gives
        // 16.
        const double a = i < init.size() ? init[i] : 0;
        const double s = i < step.size() ? step[i] : 0;
        attr_val.push_back(a + level * s);
    }
}

bool auro::touches(int sex) const {
    return sex_filter.empty() || std::find(sex_filter.begin(), sex_filter.end(), sex) != sex_filter.end();
}

}  // namespace battle
