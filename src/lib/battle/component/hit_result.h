#pragma once

namespace battle {

// The outcome of one hit on one pawn, in the order the rules list it.
struct hit_result {
    double harm = 0;
    double cure = 0;
    double xixue = 0;  // lifesteal, healing for the caster
    double mp = 0;
    int is_hit = 0;
    int is_crit = 0;

    bool operator==(const hit_result&) const = default;
};

}  // namespace battle
