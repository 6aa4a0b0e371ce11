#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"

namespace ozu {

// "battle_defeat": the defeat animation, a tip, four cards of ways to grow stronger, the way out of
// the battle and the way to the damage statistics.
class BattleLoseWindow : public BaseWindow {
public:
    static constexpr const char* CARD_LAYOUT =
        "windows/main_bottom/the_world/battle_end_window/battle_lose/way_card";
    static constexpr int CARDS = 4;
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "confirm_btn", "confirm_text", "data_btn", "data_text", "text_node", "tip_txt", "way_container"};
    using BaseWindow::BaseWindow;
    void didOpen(const nlohmann::json& params) override;

    const nlohmann::json& harmResult() const { return harmResult_; }

private:
    void setCards();

    nlohmann::json harmResult_ = nlohmann::json::array();
};

// What the result windows share: the harm result of the running battle, and leaving the battle.
nlohmann::json runningHarmResult();
void exitBattle();
// Wires a result window's "confirm_btn" (leave the battle, then close) and "data_btn" (statistics).
void wireResultButtons(BaseWindow& window, const nlohmann::json& harmResult);

}  // namespace ozu
