#pragma once

namespace ozu::MissionIDs {

// Mission table ids of the daily missions with special handling.
enum class DAILY : int {
    FRIEND_GIFT = 10001,
    CAMPAIGN_COUNT = 10002,
    SUPER_CAMPAIGN_COUNT = 10003,
    ARENA_BATTLE_COUNT = 10004,
    MARCH_COUNT = 10005,
    RUN_SUMMON = 10006,
    SKILL_UP_COUNT = 10007,
    MONTH_CARD = 10008,
    LUNCH = 10009,
    DINNER = 10010,
    LATE_SUPPER = 10011,
    GET_SWEEP_CARD = 10012,
    ACTIVITY_BREADFAST = 10013,
    ACTIVITY_LUNCH = 10014,
    ACTIVITY_DINNER = 10015,
    ACTIVITY_LATE_SUPPER = 10016,
    CRYSTAL_TO_GOLD = 10017,
    GET_CRYSTAL = 10018,
    GET_ENERGY = 10019,
    MERCENARY = 10020,
    RUNE_POWERUP = 10021,
    TREASURE = 10022,
};

// Mission table ids of the main missions with special handling.
enum class MISSION : int {
    PLAYER_LEVEL = 20001,
    PLAYER_LEVEL_BIG = 20002,
};

}  // namespace ozu::MissionIDs
