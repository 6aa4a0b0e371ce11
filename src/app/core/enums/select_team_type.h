/*
 * Numbers run from 1 to 17 without gaps, so 0 names no purpose; arena and peak arena each have a
 * separate defence entry.
 */
#pragma once

namespace ozu {

// Purposes of the team-selection window.
enum class SelectTeamType : int {
    ADJUST_TROOP = 1,
    ADVANCED = 2,
    ARENA = 3,
    ARENA_DEFENCE = 4,
    CAMPAIGN = 5,
    GUILD = 6,
    MARCH = 7,
    MARCH_COMMANDO = 8,
    NEW_YEAR_MONSTER = 9,
    PEAK_ARENA = 10,
    PEAK_ARENA_DEFENSE = 11,
    PET_PRACTICE = 12,
    PREDICT_POOL = 13,
    PRELOAD_ADJUST = 14,
    PRELOAD_NEW = 15,
    TREASURE_DEFENSE = 16,
    WORLD_BOSS = 17,
};

}  // namespace ozu
