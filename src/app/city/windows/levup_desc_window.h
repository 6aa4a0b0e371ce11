#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "levup_desc": the level rule, a table of the farm's levels under the building's description.
class LevupDescWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "title", "desc", "heading", "lev_head", "food_head", "limit_head", "list"};
    static constexpr const char* ROW_LAYOUT =
        "windows/main_building/building_common/lev_up/lev_desc_item.json";

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
