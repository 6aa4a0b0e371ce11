#pragma once

namespace ozu {

// Kinds of level-up window.
enum class LevelUpType : int {
    LEVELUP = 1,
};

}  // namespace ozu
