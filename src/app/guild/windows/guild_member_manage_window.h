#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/guild/officer_rules.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfGuild;

// "guild_member_manage": every member by last entry or by the last seven days' activity; a row
// the viewer outranks opens the member's action menu.
class GuildMemberManageWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "title", "member_num", "last_btn", "seven_btn", "campaign_btn", "list_area", "close"};
    static constexpr const char* ROW_LAYOUT = "windows/guild/guild_member_manage/member_item.csb";
    static constexpr const char* TAB_IMAGE = "button/guild_tab-normal.png";
    static constexpr const char* TAB_ON_IMAGE = "button/guild_tab_on-normal.png";
    static constexpr float ROW_WIDTH = 810;
    static constexpr float ROW_HEIGHT = 100;
    static constexpr float PRESSED_SCALE = 0.9f;
    // A move of this much up or down makes a touch on the list a scroll.
    static constexpr float DRAG_DISTANCE = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    // On opening (null) the model's members; 0 keeps the shown list; a list (or an answer
    // carrying one) replaces it. Then re-sorts, refills and finds the own job again.
    void init(const nlohmann::json& answer);
    // The window's own building, as every window's.
    void init() override { BaseWindow::init(); }
    void selectTab(int tab);
    int tab() const { return tab_; }
    long long ownJob() const { return ownJob_; }
    const nlohmann::json& shownMembers() const { return shown_; }
    float scrollOffset() const;

private:
    void refill();
    UIListViewItemPtr buildCell(UIListView& list, int idx);
    void openMenu(const nlohmann::json& member);
    std::string tr(std::string_view key) const;

    SelfGuild* guild_ = nullptr;
    int tab_ = officer_rules::LAST_ENTER;
    long long ownJob_ = 0;
    nlohmann::json shown_ = nlohmann::json::array();
    std::optional<float> rememberedOffset_;
    UIListViewPtr list_;
};

}  // namespace ozu
