#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/guild/guild_home.h"
#include "app/guild/guild_texts.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfGuild;

// "guild_main": the guild home of a member: the guild's emblem, name, id, members, activity and
// notice, the member list in four sorts, and the ways to the campaign, the mercenaries, the
// officers' menu, the guild shop and out of the guild.
class GuildMainWindow : public BaseWindow, public GuildHome {
public:
    static constexpr std::array<std::string_view, 20> REQUIRED_NODES{
        "title",      "icon_box",     "guild_name", "guild_id",     "member_num",
        "huoyue_num", "huoyue_touch", "des",        "member_area",  "tab_huoyue",
        "tab_power",  "tab_lev",      "tab_job",    "campaign_btn", "mercenary_btn",
        "manage_btn", "shop_btn",     "quit_btn",   "huoyue_icon",  "close"};
    static constexpr const char* ROW_LAYOUT = "windows/main_building/guild/main_guild/hero_item.csb";
    static constexpr const char* TAB_IMAGE = "button/guild_tab-normal.png";
    static constexpr const char* TAB_ON_IMAGE = "button/guild_tab_on-normal.png";
    static constexpr float ROW_WIDTH = 773;
    static constexpr float ROW_HEIGHT = 98;
    static constexpr float PRESSED_SCALE = 0.9f;
    static constexpr float PLACE_SCALE = 1.3f;
    // A move of this much up or down makes a touch on the list a scroll.
    static constexpr float DRAG_DISTANCE = 10;
    using Sort = guild_texts::MemberSort;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    // What other screens call on the open home.
    void updateGuildSetting();
    void updateGuildDes();
    void updateGuildText();
    // Sorts the model's members again in the current sort and redraws the list from the top.
    void sortByType();
    void enterBorrow() override;

    void setSort(Sort sort);
    Sort sort() const { return myType_; }
    const nlohmann::json& shownMembers() const { return shown_; }

private:
    UIListViewItemPtr buildCell(UIListView& list, int idx);
    void openMember(const nlohmann::json& member);
    void manage();
    void openShop();
    void quit();
    std::string tr(std::string_view key) const;

    SelfGuild* guild_ = nullptr;
    Sort myType_ = Sort::JOB;
    nlohmann::json shown_ = nlohmann::json::array();
    UIListViewPtr list_;
};

}  // namespace ozu
