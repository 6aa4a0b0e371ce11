#pragma once

namespace ozu {

// Progress of a hero's second awakening.
enum class AwakeTwiceStage : int {
    UNSTART = 0,
    COMPLETE = 1,
};

}  // namespace ozu
