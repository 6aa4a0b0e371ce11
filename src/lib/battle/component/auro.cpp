#include "lib/battle/component/auro.h"

#include <algorithm>

namespace battle {

auro::auro(int pawn_id_, int team_type_, int table_id_, int level_, const std::vector<double>& target_types,
           const std::vector<double>& attr_ids, const std::vector<double>& init, const std::vector<double>& step)
    : pawn_id(pawn_id_), team_type(team_type_), table_id(table_id_), level(level_) {
    for (double t : target_types) {
        const int v = static_cast<int>(t);
        if (v >= 0 && v <= 2) {
            target_type.push_back(v);
        } else if (v >= 3 && v <= 5) {
            sex_filter.push_back(v);
        }
    }
    for (size_t i = 0; i < attr_ids.size(); ++i) {
        attr_id.push_back(static_cast<int>(attr_ids[i]));
        const double a = i < init.size() ? init[i] : 0;
        const double s = i < step.size() ? step[i] : 0;
        attr_val.push_back(a + level * s);
    }
}

bool auro::touches(int sex) const {
    return sex_filter.empty() || std::find(sex_filter.begin(), sex_filter.end(), sex) != sex_filter.end();
}

}  // namespace battle
