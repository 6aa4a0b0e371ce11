#pragma once

namespace ozu {

// Red marks of the city's bottom bar by the button's place in the row: the hero, task and social
// buttons.
enum class BottomRedMark : int {
    HERO = 1,
    MISSION = 3,
    SOCIAL = 4,
};

}  // namespace ozu
