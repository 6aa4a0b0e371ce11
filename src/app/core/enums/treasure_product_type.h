#pragma once

namespace ozu {

// award_type of scavenger-camp awards.
enum class TreasureProductType : int {
    MANA = 1,
    DRINK = 2,
    STONE = 3,
    DUST = 4,
    LIQUID = 5,
};

}  // namespace ozu
