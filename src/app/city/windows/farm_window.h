#pragma once

#include <array>
#include <string_view>

#include "app/city/windows/normal_building_window.h"

namespace ozu {

// The farm's screen: its food figures, its level and the upgrade controls, and the way to the
// survivors' distribution.
class FarmWindow : public NormalBuildingWindow {
public:
    static constexpr std::array<std::string_view, 21> REQUIRED_NODES{
        "title",        "desc_text",      "food_list",        "top_bar_text", "top_bar",
        "speed_btn",    "speed_words",    "cancel_btn",       "cancel_words", "building_words",
        "build_bar_bg", "build_bar",      "build_bar_text",   "button_pos_1", "button_pos_2",
        "detail_btn",   "distribute_btn", "distribute_words", "harvest_btn",  "harvest_words",
        "close"};
    static constexpr const char* ROW_LAYOUT = "windows/main_building/farm/farm_item.json";

    FarmWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    void willOpen(const nlohmann::json& params) override;

protected:
    void layout() override;
    void layoutCommon() override;
};

}  // namespace ozu
