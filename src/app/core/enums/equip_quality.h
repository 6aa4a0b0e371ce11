#pragma once

namespace ozu {

// Colour grades at which a hero's green, blue and purple skill slots open.
enum class EquipQuality : int {
    GREEN = 2,
    BLUE = 4,
    PURPLE = 7,
};

}  // namespace ozu
