#pragma once

namespace ozu {

// Kinds of saved team; stored as the formation id of the formation record.
enum class FormationType : int {
    INSTANCE = 1,
    DUNGEON = 2,
    ARENA = 3,
    DEFENSE = 4,
};

}  // namespace ozu
