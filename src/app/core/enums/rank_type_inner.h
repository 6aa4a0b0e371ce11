#pragma once

namespace ozu {

// Entries of a rank list's sub-list.
enum class RankTypeInner : int {
    ARENA = 1,
    ARENA_POWER = 2,
    ARENA_ZHENRONG = 3,
    ALL_POWER = 4,
    ALL_STAR = 5,
};

}  // namespace ozu
