#pragma once

#include <array>
#include <string_view>

#include "app/battle/windows/boss_end_window.h"

namespace ozu {

// "new_year_boss_end": the close of a new-year boss fight, over the battle. This fight's harm (or
// healing), the best score and place on the stage's board, the player to catch up with, and the
// fight's awards, which the window books into the bag itself: the answer carries no item block.
class NewYearBossEndWindow : public BossEndWindow {
public:
    static constexpr std::array<std::string_view, 27> REQUIRED_NODES{
        "effect_node", "rank_label",     "rank_num_node", "harm_title",      "harm_num",      "score_title",
        "score_num",   "challenge_text", "award_label",   "mana_line",       "mana_num",      "item_line",
        "item_icon",   "item_num",       "mana_note",     "target_label",    "target_area",   "target_avatar",
        "target_name", "target_level",   "his_rank",      "his_score_title", "his_score_num", "data_btn",
        "data_text",   "close",          "background"};

    // The three lines whose text follows `damage_type`.
    struct Titles {
        const char* thisFight;
        const char* score;
        const char* target;
    };
    static Titles titlesOf(const nlohmann::json& params);

    using BossEndWindow::BossEndWindow;
    void willOpen(const nlohmann::json& params) override;

private:
    void showAwards(const nlohmann::json& awards);
};

}  // namespace ozu
