/*
 * Two variants of unit: one scales damage_percent once, at construction, and the other fixes the
 * critical outcome that hitState hands to the formula.
 */
#include "lib/battle/component/unit_classes.h"

#include <cmath>

#include "lib/battle/component/pawn.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/entity/model_admin.h"

namespace battle {

unit_boss::unit_boss(model_admin& world, int id, skill_ptr s, int sid, int caster_id, int target_id,
                     double tcx, double tcy)
    : unit(world, id, std::move(s), sid, caster_id, target_id, tcx, tcy) {
    // Just full steps count: lost hp worth 2.7 steps multiplies the damage by the rate squared.
    const double steps = std::floor((caster->init_hp - world.c.hp[caster_id]) / consts::boss_hit_damage);
    damage_percent *= std::pow(consts::boss_damage_rate, steps);
}

int unit_nuge::forcedCrit() const {
    if (skill_id == 10011043) return 1;
    if (skill_id == 10012043 || skill_id == 10013043) return 0;
    return -1;
}

}  // namespace battle
