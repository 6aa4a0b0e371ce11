#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"

namespace ozu {

// "achievement_get": the achievements just reached, opened with {ids}: each with its icon, name
// and the stage it reached.
class AchievementGetWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 4> REQUIRED_NODES{"title_text", "list", "confirm_btn",
                                                                    "confirm_text"};
    static constexpr const char* CELL = "windows/mission/achievement_get/achievement_get_cell.csb";
    static constexpr float CELL_HEIGHT = 84;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // The ids shown, in the order given, without repeats or unknown ones.
    const std::vector<long long>& shownIds() const { return ids_; }

private:
    std::vector<long long> ids_;
};

}  // namespace ozu
