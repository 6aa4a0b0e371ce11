#pragma once

namespace ozu {

// Unlockable functions: ids of the function-open table's rows and of the server's newly opened functions.
enum class FunctionID : int {
    ARENA = 4,
    ID_ARENA = 4,
    ID_SHOP = 5,
    ID_BLACK_SHOP = 6,
    ID_COUPON_CODE = 7,
    ID_MARCH = 8,
    ID_SKILL_UP = 11,
    ID_TMP_BLACK_SHOP = 12,
    ID_TMP_GNOME_SHOP = 13,
    ID_ILLUSION = 14,
    ID_GUILD = 15,
    ID_PEAK_ARENA = 16,
    ID_PRACTICE = 17,
    ID_RANK = 18,
    ID_SUPER_CAMPAGIN = 19,
    ID_GNOME_SHOP = 20,
    ID_SPACE = 21,
    ID_TMP_SPACE = 29,
    ID_TREASURE = 31,
    ID_WORLD_BOSS = 32,
};

}  // namespace ozu
