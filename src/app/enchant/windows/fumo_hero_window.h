#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/model/hero.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfPlayer;

// "fumo_hero": the enchanting window's hero chooser, five avatars to a row, heroes with something
// left to enchant first, filtered by battle row.
class FumoHeroWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 5> REQUIRED_NODES{"all_btn", "front_btn", "mid_btn",
                                                                    "back_btn", "list_container"};
    static constexpr std::array<std::string_view, 4> TABS{"all_btn", "front_btn", "mid_btn", "back_btn"};
    static constexpr const char* MASK = "windows/main_building/fumo_window/avatar_mask.png";
    static constexpr int PER_ROW = 5;
    static constexpr float ROW_HEIGHT = 130;
    static constexpr float CELL_SIZE = 110;
    // Half a point up or down since the touch began is scrolling the list, not choosing; a scripted
    // tap never moves.
    static constexpr float DRAG_DISTANCE = 0.5f;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // 0 all heroes, 1 front, 2 middle, 3 back row.
    void showTab(int tab);
    int tab() const { return tab_; }
    const std::vector<HeroPtr>& shown() const { return shown_; }
    bool isFull(long long heroID) const;
    void choose(long long heroID);

private:
    void lightTabs();
    UIListViewItemPtr buildRow(UIListView& list, int row);

    SelfPlayer* self_ = nullptr;
    std::vector<HeroPtr> sorted_;
    std::array<std::vector<HeroPtr>, 3> rows_;
    std::vector<HeroPtr> shown_;
    std::vector<long long> full_;
    int tab_ = 0;
    UIListViewPtr list_;
    DragMark drag_{DRAG_DISTANCE};
};

}  // namespace ozu
