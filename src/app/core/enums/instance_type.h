#pragma once

namespace ozu {

// Kinds of battle instance in battle events.
enum class InstanceType : int {
    INSTANCE = 1,
    DUNGEON = 2,
};

}  // namespace ozu
