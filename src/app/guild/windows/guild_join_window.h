#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfGuild;

// "guild_join": the players who applied to the guild, each to accept or reject, and the member
// count (the screen's own: an acceptance raises it here only).
class GuildJoinWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 4> REQUIRED_NODES{"title", "member_num", "list_area",
                                                                    "close"};
    static constexpr const char* ROW_LAYOUT = "windows/guild/guild_join/join_item.csb";
    static constexpr float ROW_HEIGHT = 104;
    // A move of this much up or down makes a touch on the list a scroll.
    static constexpr float DRAG_DISTANCE = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    const nlohmann::json& applicants() const { return applicants_; }
    long long memberCount() const { return count_; }

private:
    void showCount();
    void decide(const nlohmann::json& applicant, bool accept);
    UIListViewItemPtr buildCell(UIListView& list, int idx);
    std::string tr(std::string_view key) const;

    SelfGuild* guild_ = nullptr;
    nlohmann::json applicants_ = nlohmann::json::array();
    long long count_ = 0;
    UIListViewPtr list_;
};

}  // namespace ozu
