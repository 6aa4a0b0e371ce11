#pragma once

namespace ozu {

// Record tabs of the player card.
enum class PlayerCardHistory : int {
    ARENA = 1,
    REGION_ARENA = 2,
    SUPER_ARENA = 3,
};

}  // namespace ozu
