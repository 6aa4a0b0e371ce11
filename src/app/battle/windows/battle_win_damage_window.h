#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/battle/windows/battle_win_window.h"

namespace ozu {

// "battle_win_damage": the end of every guild copy fight, won or lost: the victory window's frame
// and three-star animation without hero cards, with the copy's progress, what this fight added,
// its damage and the rank awards.
class BattleWinDamageWindow : public BattleWinWindow {
public:
    static constexpr std::array<std::string_view, 27> REQUIRED_NODES{
        "confirm_btn", "confirm_text", "data_btn", "data_text",        "level_txt",      "level_text",
        "exp_num",     "bullet_num",   "exp_plus", "bullet_plus",      "item_contain",   "effect_node",
        "left_node",   "bottom_node",  "bg",       "percent_text",     "percent_num",    "damage_text",
        "damage_num",  "guild_text",   "progress", "progress_percent", "guild_coin_num", "guild_coin_icon",
        "coin_num",    "coin_icon",    "win_text"};

    using BattleWinWindow::BattleWinWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // "+1.250%" for a delta of 0.0125; "50.00%" for a percent of 0.5.
    static std::string deltaText(double delta);
    static std::string percentText(double percent);

protected:
    float bottomRise() const override { return 360; }
    void firstClipDone() override;
    void panelsLanded() override {}

private:
    void setupText();

    nlohmann::json params_ = nlohmann::json::object();
};

}  // namespace ozu
