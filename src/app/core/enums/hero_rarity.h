#pragma once

namespace ozu {

// Rarities of the star pictures.
enum class HeroRarity : int {
    WHITE = 1,
    BLUE = 2,
    PURLE = 3,
};

}  // namespace ozu
