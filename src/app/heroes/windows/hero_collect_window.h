#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "app/helpers/guide_functions.h"
#include "app/heroes/models/hero_roster.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfPlayer;

// "hero_collect": every hero the game shows in four row tabs, the summonable ones first, then
// the player's own, then those the player lacks with their fragment progress.
class HeroCollectWindow : public BaseWindow, public GuideStepHost {
public:
    static constexpr std::array<std::string_view, 13> REQUIRED_NODES{
        "title",      "no_hero_tip", "list_container", "preload_btn", "all_btn",
        "all_btn_on", "front_btn",   "front_btn_on",   "mid_btn",     "mid_btn_on",
        "back_btn",   "back_btn_on", "close"};
    static constexpr std::array<std::string_view, 4> TAB_NAMES{"all", "front", "mid", "back"};
    static constexpr const char* CARD_LAYOUT = "windows/main_bottom/hero_collect/card.csb";
    static constexpr const char* TITLE_LAYOUT = "windows/main_bottom/hero_collect/hero_not_have_title.csb";
    static constexpr float ROW_HEIGHT = 160;
    static constexpr float TITLE_HEIGHT = 60;
    static constexpr float CARD_WIDTH = 470;
    static constexpr float DRAG_DISTANCE = 20;
    static constexpr float CARD_PRESSED_SCALE = 0.95f;
    static constexpr float START_SCROLL = 570;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    void checkGuide() override;
    // Groups, marks and cards again after another window changed a hero.
    void updateOneHeroItem();
    void showTab(int tab);
    int currentTab() const { return tab_; }
    const HeroRoster* roster() const { return roster_.get(); }
    std::optional<float> nowScrollY() const { return nowScrollY_; }
    UIListView* list() const { return list_.get(); }
    void scrollBack();

private:
    UIListViewItemPtr buildRow(UIListView& list, int row);
    engine::NodePtr card(const RosterEntryPtr& entry, int position);
    engine::NodePtr buildCard(const RosterEntry& entry);
    void tapped(const RosterEntryPtr& entry);
    void summon(const RosterEntryPtr& entry);
    void reload();

    SelfPlayer* self_ = nullptr;
    std::unique_ptr<HeroRoster> roster_;
    std::vector<RosterRow> rows_;
    int tab_ = 1;
    UIListViewPtr list_;
    // Cards by tab and hero table id: built once, reused as rows come back into view.
    std::map<std::pair<int, long long>, engine::NodePtr> cards_;
    std::optional<float> nowScrollY_;
    DragMark drag_{DRAG_DISTANCE};
};

}  // namespace ozu
