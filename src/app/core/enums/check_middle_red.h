#pragma once

namespace ozu {

// Parameter of the middle panel's red-mark check event.
enum class CheckMiddleRed : int {
    ARENA = 1,
    ARENA_CANCEL = 2,
    PEAK = 3,
    PEAK_CANCEL = 4,
    SUMMON = 5,
    TREASURE = 6,
    ILLUSION = 7,
};

}  // namespace ozu
