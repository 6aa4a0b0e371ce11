#pragma once

namespace ozu {

// Tabs of the player card, passed as its sub_type.
enum class PlayerCardButtonStyle : int {
    MAIN = 1,
    HISTORY = 2,
    BATTLE_RECORD = 3,
    SPACE = 4,
};

}  // namespace ozu
