#pragma once

namespace ozu {

// Rank lists: the position of the list's row in the rank table (row id 10000 + position).
enum class RankType : int {
    MILITARY = 1,
    SINCITY = 2,
    SINCITY_SCORE = 3,
    RegionArena = 4,
    Illusion = 5,
    MILITARY_FORCE = 6,
    ALL_FORCE = 7,
    STAR = 8,
    GUILD_HUOYUE = 9,
    GUILD_FORCE = 10,
    NOON_WORLD_BOSS = 11,
    NIGHT_WORLD_BOSS = 12,
    GUILD_WIN = 13,
    NEWYEARMONSTER_DAMAGE = 14,
    NEWYEARMONSTER_CURE = 15,
    FIGHT_PREPARE = 16,
    BATTLE = 17,
    PK = 18,
    Power = 19,
    Guild = 20,
    WB = 21,
    Achievement = 22,
    Awake = 23,
    NB = 24,
    PetCampaign = 25,
};

}  // namespace ozu
