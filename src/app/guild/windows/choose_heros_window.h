#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/guild/guild_hire_texts.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "choose_heros": the player's heroes that are not busy, by level, star and colour, all or by row;
// a tap asks to post the hero, within the VIP limit.
class ChooseHerosWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 5> REQUIRED_NODES{"list", "quanbu_button", "qianpai_button",
                                                                    "zhongpai_button", "houpai_button"};
    static constexpr float CELL_SIZE = 110;
    static constexpr float ROW_MARGIN = 30;
    static constexpr int PER_ROW = 5;
    // A touch that moves this far is a scroll of the list, no tap.
    static constexpr float DRAG_DISTANCE = 10;
    // The class buttons: all, front, middle, back.
    enum Filter { ALL = 0, FRONT, MIDDLE, BACK };

    using BaseWindow::BaseWindow;
    void didOpen(const nlohmann::json& params) override;

    // Posts the hero; the chooser closes once the post succeeded.
    void rentHeroOK(long long heroId);

    const std::vector<HeroPtr>& shown() const;
    Filter filter() const { return filter_; }
    void selectFilter(Filter f);
    // A tap on a hero's cell, as a release that did not drag the list.
    void tapHero(const HeroPtr& hero);

private:
    std::string tr(std::string_view key) const;
    UIListViewItemPtr row(UIListView& list, int idx);

    std::vector<long long> busy_;
    nlohmann::json sentHeros_ = nlohmann::json::array();
    guild_hire::FreeHeroes free_;
    Filter filter_ = ALL;
    UIListViewPtr view_;
};

}  // namespace ozu
