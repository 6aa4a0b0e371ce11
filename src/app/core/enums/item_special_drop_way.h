#pragma once

namespace ozu {

// Special sources of an item: ids of the hero get-way table's rows.
enum class ItemSpecialDropWay : int {
    ArenaShop = 1,
    MarchShop = 2,
    PeakArenaShop = 3,
    MarchBox = 4,
    BOSS_SHOP = 5,
    FirstCharge = 6,
    Treasure = 7,
    ID_GUILD = 8,
    GoldChargeActivity = 9,
};

}  // namespace ozu
