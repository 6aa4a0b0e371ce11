#pragma once

namespace ozu {

// Positions in a hero's skill-level list, as the server's skill lists hold them (pets stop at Awake).
enum class SKILL_INDEX : int {
    Energy = 1,
    Green = 2,
    Blue = 3,
    Purple = 4,
    Awake = 5,
    AwakeTwice = 6,
};

}  // namespace ozu
