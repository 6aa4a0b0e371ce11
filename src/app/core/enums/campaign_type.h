#pragma once

namespace ozu {

// Kinds of battle and campaign: the campaign table's campaign_type and the server's campaign_type.
enum class CampaignType : int {
    NORMAL = 1,
    SUPER = 3,
    ARENA = 4,
    ARENA_DEFENCE = 5,
    SUPER_ARENA = 6,
    MARCH = 7,
    GUILD = 8,
    WORLD_BOSS = 9,
    NIAN_BOSS = 10,
    BIOCHEMISTRY = 11,
    PHYSICAL = 12,
    ROSE = 13,
    HEADQUARTERS = 14,
    GOD_COUNTRY = 15,
    PROPHESY = 16,
    NIAN_BOSS_2 = 17,
    PET = 18,
    SINCITY = 19,
};

}  // namespace ozu
