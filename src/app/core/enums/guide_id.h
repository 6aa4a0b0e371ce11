#pragma once

namespace ozu {

// Steps of the first guide version (rows of the new_guide table) that screens still look for: a
// player who began under it resumes on its ids.
enum class GuideID : int {
    HIGH_SUMMON_END = 200117,
    FIRST_CAMPAIGN = 200118,
    FIRST_CAMPAIGN_END = 200126,
    LEVEL_UP_1 = 200127,
    SECOND_CAMPAIGN = 200128,
    SECOND_CAMPAIGN_END = 200134,
    CLICK_TOWER_FIX_1 = 200137,
    THIRD_CAMPAIGN = 200138,
    THIRD_CAMPAIGN_END = 200141,
    CLICK_GET_WAY = 200150,
    FORTH_CAMPAIGN_END = 200153,
    LEVEL_UP_4 = 200154,
    GO_FIVE_CAMPAIGN = 200160,
    FIVE_CAMPAIGN = 200161,
    FIVE_CAMPAIGN_END = 200165,
    CLICK_SIX_CAMPAIGN = 200172,
};

}  // namespace ozu
