#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "world_boss_end": the close of a world boss fight, over the battle. This fight's damage, the
// day's total and place, the challenges left, the fight's rewards, the player one place ahead, and
// the fight's damage statistics read from the running world; its close leaves the battle.
class WorldBossEndWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 24> REQUIRED_NODES{
        "effect_node", "rank_label",   "rank_num_node", "harm_text",     "total_text",  "challenge_text",
        "award_label", "award_1",      "award_1_num",   "award_2",       "award_2_num", "award_2_desc",
        "mana_note",   "target_label", "target_area",   "target_avatar", "target_name", "target_level",
        "his_rank",    "his_damage",   "data_btn",      "data_text",     "close",       "background"};
    static constexpr float AVATAR_SCALE = 0.75f;
    static constexpr int EFFECT_CLIP = 2;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    // The player's record of the fought boss, from `self_info` at the boss's index.
    static nlohmann::json ownRecord(const nlohmann::json& params);
    // The day's mana from the boss has reached the limit.
    static bool manaLimitReached(const nlohmann::json& own, double limit);

    const nlohmann::json& statistics() const { return statistics_; }
    void tapClose();
    void tapData();

private:
    nlohmann::json statistics_ = nlohmann::json::array({nlohmann::json::array(), nlohmann::json::array()});
};

}  // namespace ozu
