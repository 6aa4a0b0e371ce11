#pragma once

namespace ozu {

// Hero classes as the hero table gives them.
enum class HeroClass : int {
    NONE = 0,
    WATER = 1,
    FIRE = 2,
    WIND = 3,
    GOD = 4,
    DEVIL = 5,
};

}  // namespace ozu
