#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "guild_create_icon": the guild emblems four to a row; a tap picks one (TEAM_ICON_REFRESH with
// its id) and closes the picker.
class GuildCreateIconWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"title", "list_area", "close"};
    static constexpr int PER_ROW = 4;
    static constexpr float BOX_SIZE = 100;
    static constexpr float PRESSED_SCALE = 0.95f;
    // A vertical move of this much from where the touch began makes it a drag, not a pick.
    static constexpr float DRAG_DISTANCE = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    std::size_t rowCount() const { return list_ ? list_->items().size() : 0; }

private:
    void pick(long long id);

    UIListViewPtr list_;
};

}  // namespace ozu
