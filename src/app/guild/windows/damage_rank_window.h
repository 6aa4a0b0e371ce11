#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "damage_rank": the guild's members by their highest damage in one fight of the chapter, each
// with the bonus its rank earns.
class DamageRankWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title", "list"};
    static constexpr const char* ROW_LAYOUT =
        "windows/main_building/guild/guild_campaign/damage_rank/damage_item.csb";
    static constexpr float ROW_WIDTH = 500;
    static constexpr float ROW_HEIGHT = 80;

    DamageRankWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    void didOpen(const nlohmann::json& params) override;
    void layout();

    // The rows in the order shown.
    const nlohmann::json& shownRows() const { return rows_; }

private:
    nlohmann::json rows_ = nlohmann::json::array();
    UIListViewPtr view_;
};

}  // namespace ozu
