#pragma once

#include "lib/battle/component/unit.h"

namespace battle {

// A boss hits harder the more harm it has taken since it was set up.
class unit_boss : public unit {
public:
    unit_boss(model_admin& world, int unit_id, skill_ptr c_skill, int skill_id, int pawn_id, int t_pawn_id,
              double t_change_pos_x, double t_change_pos_y);
};

// Carries out the critical decision the hero made when it chose the skill.
class unit_nuge : public unit {
public:
    using unit::unit;
    int forcedCrit() const override;
};

}  // namespace battle
