#pragma once

namespace ozu {

// Red marks of the city's bottom bar: the hero, task and social buttons.
enum class BottomRedMark : int {
    HERO = 1,
    MISSION = 2,
    SOCIAL = 3,
};

}  // namespace ozu
