#pragma once

namespace ozu {

// Hero kinds, the hero table's type; the main-attribute kinds share the attribute ids.
enum class HeroType : int {
    NONE = 0,
    STRENGTH = 1,
    WISE = 2,
    AGILE = 3,
    ATTACKER = 4,
    DEFENCER = 5,
    ASSISTANT = 6,
    PHYSICAL = 7,
};

}  // namespace ozu
