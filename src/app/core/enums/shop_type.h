#pragma once

namespace ozu {

// Shop codes: the server's shop_type and the shop_config table's ids (8 to 13 are guild-dungeon shops, served
// by TEAM_DUNGEON).
enum class ShopType : int {
    NORMAL = 1,
    ARENA = 2,
    CRUSADE = 3,
    GOBLIN = 4,
    BLACK_MARKET = 5,
    SINCITY = 6,
    WORLD_BOSS = 7,
    TEAM_DUNGEON = 9,
    GUILD = 14,
    TOP = 15,
    MARCH = 16,
    HONOR = 17,
    REGION = 18,
    ILLUSION = 19,
    MAGIC = 20,
    TEATALK = 21,
    BLACK = 22,
    GNOME = 23,
    SPACE = 24,
};

}  // namespace ozu
