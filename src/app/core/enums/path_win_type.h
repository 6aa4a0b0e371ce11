#pragma once

namespace ozu {

// Results along a march path.
enum class PathWinType : int {
    WIN = 1,
    LOSE = 2,
    NOT_END = 3,
};

}  // namespace ozu
