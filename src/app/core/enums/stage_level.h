#pragma once

namespace ozu {

// Stage difficulties, as the stage table gives them.
enum class StageLevel : int {
    NORMAL = 1,
    HARD = 2,
    HELL = 3,
};

}  // namespace ozu
