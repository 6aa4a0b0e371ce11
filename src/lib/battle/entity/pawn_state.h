#pragma once

#include <optional>

namespace battle {

// Initial state of a pawn: a saved state (hp, mp, rebirth used) for modes that
// resume a fight, or the master of a summon. Anything unset means a fresh pawn.
struct pawn_state {
    std::optional<double> hp;
    std::optional<double> mp;
    std::optional<int> is_reborn;
    int master_id = 0;
    double attr_rate = 0;
};

}  // namespace battle
