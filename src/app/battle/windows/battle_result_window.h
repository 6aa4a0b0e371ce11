#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "battle_result": the damage each hero of both teams dealt, with bars against the largest of all.
// Opened over a result window with {result = the harm result}; a tap outside closes it.
class BattleResultWindow : public BaseWindow {
public:
    static constexpr const char* ITEM_LAYOUT =
        "windows/main_bottom/the_world/battle_end_window/battle_result/hero_item";
    static constexpr float ROW_WIDTH = 285;
    static constexpr float ROW_HEIGHT = 83;
    // Lists of this many rows or fewer stand still.
    static constexpr std::size_t STILL_ROWS = 5;
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "self_text", "side_text", "self_harm_text", "side_harm_text", "data_text", "left_bg", "right_bg"};
    using BaseWindow::BaseWindow;
    void didOpen(const nlohmann::json& params) override;

    // The largest harm of both lists; 0 when there is none.
    static double maxHarm(const nlohmann::json& result);
    // A bar's percent: the whole part of the harm over the largest harm.
    static float barPercent(double harm, double maxHarm);

private:
    void fillList(const std::string& holder, const nlohmann::json& entries, bool own, double maxHarm);
};

}  // namespace ozu
