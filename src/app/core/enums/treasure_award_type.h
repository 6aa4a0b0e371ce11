#pragma once

namespace ozu {

// Award types of scavenger-camp answers (the same numbers as TreasureProductType).
enum class TreasureAwardType : int {
    Gold = 1,
    Drink = 2,
    Stone = 3,
    Dust = 4,
    Liquid = 5,
};

}  // namespace ozu
