#pragma once

namespace ozu {

// Currency of a price: the shop tables' sell and refresh types and the server's sell_type (8 is taken by the
// summon tickets).
enum class currencyType : int {
    MANA = 1,
    CRYSTAL = 2,
    ARENA = 3,
    MARCH_COIN = 4,
    TOP_COIN = 5,
    GUILD_COIN = 6,
    WORLD_BOSS = 7,
    TEAM_DUNGEON = 9,
};

}  // namespace ozu
