#pragma once

namespace ozu {

// The six rating axes of a hero, read from the hero table's attr1 to attr6.
enum class AttrRateIndex : int {
    ATTACK = 1,
    DEFENSE = 2,
    CONTROL = 3,
    RANGE = 4,
    PUSH = 5,
    SUPPORT = 6,
};

}  // namespace ozu
