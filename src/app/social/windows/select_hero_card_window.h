#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "app/model/hero.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class PersonDisplay;

// "select_hero_card": fills one showcase slot of the own card with one of the player's heroes,
// each kind in one slot only. Params: `index`, the slot (1 to 6); `setCallback` gives what runs
// after the change was taken.
class SelectHeroCardWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 14> REQUIRED_NODES{
        "title",      "hero_list",   "heros_btn",      "heros_btn_on", "heros_gray",
        "heros_text", "friends_btn", "friends_btn_on", "friends_gray", "friends_text",
        "cancel_btn", "cancel_text", "ok_btn",         "ok_text"};
    static constexpr int PER_ROW = 4;
    static constexpr float CARD_WIDTH = 118;
    static constexpr float CARD_HEIGHT = 160;
    static constexpr float ROW_HEIGHT = 176;
    static constexpr float DRAG_DISTANCE = 20;
    static constexpr float PRESSED_SCALE = 0.95f;
    static constexpr float PRESS_SECONDS = 0.3f;
    enum Side { HEROS = 1, FRIENDS = 2 };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

    // The six slots' heroes from a showcase: null for an empty slot and for a hero no longer owned.
    static std::vector<HeroPtr> slotHeroes(const nlohmann::json& showCase,
                                           const std::function<HeroPtr(long long)>& owned);
    // Every owned hero but those of a kind filling another slot than `index`: the current hero's
    // kind first, then by level, star and colour, each from high to low.
    static std::vector<HeroPtr> candidateHeroes(const std::vector<HeroPtr>& owned,
                                                const std::vector<HeroPtr>& slots, std::size_t index);
    // The six values sent after picking `picked` for slot `index`: a slot holding the picked
    // hero's kind empties (so picking the current kind empties the slot), else `index` takes it.
    static std::vector<long long> slotValues(const std::vector<HeroPtr>& slots, std::size_t index,
                                             const Hero& picked);

    // A pick of the candidate at this position (from 1).
    void pick(std::size_t position);
    void selectSide(int side);

    std::size_t index() const { return index_; }
    const std::vector<HeroPtr>& slots() const { return slots_; }
    const std::vector<HeroPtr>& candidates() const { return candidates_; }
    int side() const { return side_; }
    const UIListViewPtr& list() const { return list_; }

private:
    UIListViewItemPtr buildRow(UIListView& list, int row);
    engine::NodePtr makeCard(const HeroPtr& hero, std::size_t position);

    PersonDisplay* model_ = nullptr;
    std::size_t index_ = 1;
    std::vector<HeroPtr> slots_;
    std::vector<HeroPtr> candidates_;
    long long currentKind_ = 0;
    int side_ = HEROS;
    DragMark drag_{DRAG_DISTANCE};
    UIListViewPtr list_;
    std::function<void()> callback_;
};

}  // namespace ozu
