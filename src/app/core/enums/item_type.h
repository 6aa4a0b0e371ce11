#pragma once

namespace ozu {

// Item kinds, the item table's type column (hero rows carry -1, which no member names).
enum class ItemType : int {
    UNKOWN = 0,
    EQUIPMENT = 1,
    REEL = 2,
    STONE = 3,
    BOOK_FRAGMENT = 4,
    REEL_FRAGMENT = 5,
    EQUIPMENT_FRAGMENT = 6,
    RUNE = 7,
    SCROLL = 8,
    HERO = 9,
    ESSENCE = 10,
    CONSUMABLES = 11,
    INSCRIPTION = 12,
    PET_EQUIP = 13,
    PET_STONE = 14,
};

}  // namespace ozu
