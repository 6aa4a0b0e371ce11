#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "city_hall": the city hall's screen, the player's panel and the way to the hall's level-up screen.
class CityHallWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 8> REQUIRED_NODES{
        "list", "lev_up_btn", "lev_up_txt", "vip_num", "name_text", "level_text", "title", "avatar_node"};
    static constexpr int ROWS = 5;
    static constexpr const char* ROW_LAYOUT = "windows/main_building/city_hall/city_hall_item.json";

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
