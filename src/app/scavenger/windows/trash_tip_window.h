#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "trash_tip": what the team that is out will bring and who went, read from the location's team
// record, so it shows the trip as it was sent whatever the player has picked since.
class TrashTipWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 10> REQUIRED_NODES{
        "hero_count",  "heading",    "static_label", "proper_label", "man_label",
        "static_icon", "chance_row", "hero_row",     "estimate",     "tip_panel"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
};

// "trash_desc": the camp's rules text.
class TrashRuleWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"title", "desc", "close_btn"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
