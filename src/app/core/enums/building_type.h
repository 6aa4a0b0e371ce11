#pragma once

namespace ozu {

// Main-city buildings: ids of the building table's rows, also the server's building_type.
enum class BuildingType : int {
    GUILD = 1,
    RECYCLE = 5,
    BLACK_SHOP = 6,
    SHOP = 7,
    CITY_HALL = 8,
    ACTIVITIES = 10,
    SINCITY = 11,
    PEOPEL_CAMP = 12,
    FARM = 13,
    SUMMON = 15,
    FUMO = 16,
    BUS = 18,
    TRASHER = 19,
    MARCH = 20,
    CAMPAIGN = 21,
    ARENA = 22,
    MARCH_SHADOW = 23,
    TOWER = 24,
};

}  // namespace ozu
