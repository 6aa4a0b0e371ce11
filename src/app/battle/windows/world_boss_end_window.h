#pragma once

#include <array>
#include <string_view>

#include "app/battle/windows/boss_end_window.h"

namespace ozu {

// "world_boss_end": the close of a world boss fight, over the battle. This fight's damage, the
// day's total and place, the challenges left, the fight's rewards, the player one place ahead, and
// the fight's damage statistics read from the running world; its close leaves the battle.
class WorldBossEndWindow : public BossEndWindow {
public:
    static constexpr std::array<std::string_view, 24> REQUIRED_NODES{
        "effect_node", "rank_label",   "rank_num_node", "harm_text",     "total_text",  "challenge_text",
        "award_label", "award_1",      "award_1_num",   "award_2",       "award_2_num", "award_2_desc",
        "mana_note",   "target_label", "target_area",   "target_avatar", "target_name", "target_level",
        "his_rank",    "his_damage",   "data_btn",      "data_text",     "close",       "background"};

    using BossEndWindow::BossEndWindow;
    void willOpen(const nlohmann::json& params) override;

    // The player's record of the fought boss, from `self_info` at the boss's index.
    static nlohmann::json ownRecord(const nlohmann::json& params);
    // The day's mana from the boss has reached the limit.
    static bool manaLimitReached(const nlohmann::json& own, double limit);
};

}  // namespace ozu
