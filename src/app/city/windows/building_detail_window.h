#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "building_detail": the building's level effects under their title. Nothing fills its rows yet.
class BuildingDetailWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"title", "list", "close"};
    static constexpr const char* ROW_LAYOUT = "windows/main_building/building_common/detail/detail_item.json";

    BuildingDetailWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
