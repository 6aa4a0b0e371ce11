#pragma once

namespace ozu {

// Attributes asked of a hero when sorting.
enum class HeroAttribute : int {
    HP_LIMIT = 1,
    ATTACK = 2,
    DEFENCE = 3,
    SPEED = 4,
    CRIT_RATE = 5,
    CRIT_DAMAGE_RATE = 6,
    RESIST = 7,
    ACCURACY = 8,
};

}  // namespace ozu
