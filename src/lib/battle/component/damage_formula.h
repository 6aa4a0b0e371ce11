#pragma once

#include <array>
#include <functional>

#include "lib/battle/component/hit_result.h"
#include "lib/battle/config/attr_array.h"

namespace battle {

// The skill-row numbers the formulas read; L is applied by the caller's skill level.
struct damage_skill {
    int attack_type = 0;  // 0 none, 1 physical, 2 magic, 3 healing
    double ad = 0, ad_step = 0, ap = 0, ap_step = 0;
    double init = 0, step = 0;
    double mp = 0, mp_step = 0;
    double xixue = 0;
    double ignore_defence = 0;
};

// A fighter as the formulas see it at the moment of the hit.
struct combatant {
    const attr_array* attr = nullptr;  // indexed by attribute id 1..45, read where the fighter keeps them
    int level = 0;
    double hp_cure_rate = 1;
    bool ad_immortal = false;  // buff state counters, not shields
    bool ap_immortal = false;

    double get(int id) const { return (*attr)[static_cast<size_t>(id)]; }
};

// Everything a hit may call out to. `rating` draws once from the world's generator and
// answers whether the draw lies below the chance.
struct hit_hooks {
    std::function<bool(double)> rating;
    std::function<void()> on_dodge;                    // the target's dodge callback
    std::function<double(double)> base_harm;           // ex_type base-harm hook
    std::function<void(hit_result&)> target_override;  // a pawn class's own amendment
    int forced_crit = -1;                              // physical builder: -1 roll, 0 never, 1 always
};

hit_result harmByType_0(int is_hit, double harm, double mp);
hit_result harmByType_1(double harm0, double mp, const combatant& caster, const combatant& target,
                        const damage_skill& skill, const hit_hooks& hooks);
hit_result harmByType_2(double harm0, double mp, const combatant& caster, const combatant& target,
                        const damage_skill& skill, const hit_hooks& hooks);
hit_result harmByType_3(double harm0, double mp, const combatant& caster);

// One roll of the formulas for one pawn hit at skill level `level`.
hit_result hitState(const damage_skill& skill, int level, const combatant& caster, const combatant& target,
                    const hit_hooks& hooks);

}  // namespace battle
