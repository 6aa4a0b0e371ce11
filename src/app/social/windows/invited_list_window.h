/*
 * Declares the window listing invited friends, which works on its own copy of the records:
 * willOpen fills it, and didOpen and the row builder read it.
 */
#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "invited_list": the players who entered the player's code (`friendList`), one row each.
class InvitedListWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"top_text", "list", "close"};
    static constexpr const char* ROW_LAYOUT = "windows/main_bottom/invite/invited_friend.csb";
    static constexpr float AVATAR_SCALE = 0.7f;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    std::size_t rowCount() const { return friends_.size(); }

private:
    UIListViewItemPtr buildCell(UIListView& list, int idx);

    // Already an array before willOpen runs, so rowCount gives 0 at that point.
    nlohmann::json friends_ = nlohmann::json::array();
    UIListViewPtr list_;
};

}  // namespace ozu
