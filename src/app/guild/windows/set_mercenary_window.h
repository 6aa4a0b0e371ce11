#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/hero.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfGuild;

// "guild_set_mercenary": tab 1 the player's posted heroes with their time, income and recall, and
// one empty slot while the VIP limit leaves room; tab 2 the heroes the guild's members post.
class SetMercenaryWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 13> REQUIRED_NODES{
        "title",       "tab_1",     "tab_2",      "tab_3",     "tab_4",      "send_btn", "rule_btn",
        "count_label", "count_num", "sent_panel", "sent_list", "rent_panel", "rent_list"};
    static constexpr const char* SENT_ROW_LAYOUT = "windows/guild/guild_set_mercenary/sent_item.csb";
    static constexpr const char* EMPTY_ROW_LAYOUT = "windows/guild/guild_set_mercenary/unsent_item.csb";
    static constexpr const char* RENT_CELL_LAYOUT = "windows/guild/guild_set_mercenary/rent_item.csb";
    static constexpr float ROW_GAP = 8;
    static constexpr float AVATAR_SIZE = 100;
    static constexpr float TIME_REFRESH_SECONDS = 60;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // What the chooser and the income notice call, in this order (refreshOpen: on the open screen).
    static void refreshOpen(WindowManager& windows);
    void updateGuildSendHero();
    void updateTableView(int tab);
    void setSentList();

    int selectedTab() const { return tab_; }
    const nlohmann::json& sentHeros() const { return sentHeros_; }
    const std::vector<HeroPtr>& rentHeros() const { return rentHeros_; }
    // The rows of tab 1: one per sent hero, then the empty slot when there is one.
    const std::vector<engine::NodePtr>& sentRows() const { return sentRows_; }
    bool hasEmptySlot() const { return hasEmptySlot_; }

    void tapTab2();
    void tapSend();
    void tapRecall(std::size_t row);

private:
    std::string tr(std::string_view key) const;
    long long limit() const;
    long long now() const;
    // Builds the row of that position into sentRows_.
    void buildSentRow(std::size_t index);
    engine::NodePtr buildEmptyRow();
    void refreshTime(std::size_t index);
    void openChooser();
    void buildRentList();
    UIListViewItemPtr rentRow(UIListView& list, int idx);

    SelfGuild* guild_ = nullptr;
    int tab_ = 0;
    nlohmann::json sentHeros_ = nlohmann::json::array();
    std::vector<HeroPtr> rentHeros_;
    std::vector<engine::NodePtr> sentRows_;
    bool hasEmptySlot_ = false;
    UIListViewPtr sentView_;
    UIListViewPtr rentView_;
};

}  // namespace ozu
