#pragma once

namespace ozu {

// Summon scrolls.
enum class ScrollID : int {
    CRYSTAL = 1,
    SOCIAL = 2,
    HERO_PIECE = 3,
    MARKET = 4,
    WISH = 5,
};

}  // namespace ozu
