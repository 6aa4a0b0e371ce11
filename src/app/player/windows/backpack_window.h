/*
 * Declares a bag window that keeps its state per tab in three parallel arrays: the entries, the
 * list view that shows them, and a map of node handles. Callers count tabs from 1 while the arrays
 * count from 0, so the accessors shift by one. The selection is held as an optional item id
 * together with a position. Through BackpackHost, other code can ask for that position and request
 * a refresh after a sale without knowing this class.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "app/model/backpack.h"
#include "app/ui/backpack_host.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfPlayer;

// "backpack": the item bag in six category tabs, a detail panel for the selected item, and its
// sell and use buttons.
class BackpackWindow : public BaseWindow, public BackpackHost {
public:
    static constexpr std::array<std::string_view, 20> REQUIRED_NODES{
        "title_text",    "sell_btn",   "sell_text",     "use_btn",          "use_text",
        "price_caption", "price_icon", "price_num",     "item_name",        "own_caption",
        "own_num",       "item_icon",  "no_items_tip",  "left_bg_backpack", "item_list_container",
        "attr_list",     "bp_attr",    "top_container", "right_bg",         "no_items_text"};
    static constexpr const char* CELL_LAYOUT = "windows/main_bottom/backpack/item.csb";
    static constexpr int ITEM_LINE_NUM = 5;
    static constexpr float ITEM_HEIGHT = 100;
    static constexpr float ITEM_ADD_HEIGHT = 25;
    static constexpr float ITEM_ADD_WIDTH = 25;
    // Sizes the per-tab arrays below, so it also sets the highest tab number that tabList and
    // tabView can take.
    static constexpr int BUTTON_INDEX_MAX = 6;
    static constexpr float ONE_LINE_HEIGHT = 27;
    static constexpr float MOVE_TIME = 0.3f;
    static constexpr float DRAG_DISTANCE = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;

    void updateItemDetail(std::optional<long long> itemID);
    void refreshDisplayOption();
    void updateItems();
    // Default arguments follow the static type of the caller's pointer: a call made through
    // BackpackHost uses whatever defaults that interface declares, not these.
    void refreshDisplayOptionAfterSell(std::optional<long long> itemID = std::nullopt,
                                       std::optional<int> itemIndex = std::nullopt) override;
    void showTab(int tab);
    void ifNoItems(bool noItems);
    void updateTop();
    void useItem();
    void sellItem();
    void returnCallBack();

    std::optional<int> displayOption() const { return displayOption_; }
    std::optional<long long> itemID() const { return itemID_; }
    int itemIndex() const { return itemIndex_; }
    int currentItemIndex() const override { return itemIndex_; }
    // Tab 1 reads list_[0] and tab 6 reads list_[5]. The index is not checked, so the caller must
    // pass 1 to 6.
    const std::vector<BagEntryPtr>& tabList(int tab) const { return list_[tab - 1]; }
    // Dereferences the tab's pointer, so that tab's view must have been created before the call.
    UIListView& tabView(int tab) const { return *lists_[tab - 1]; }
    int rowCount(int tab) const;
    bool isUsing() const { return using_; }
    // The cell of the shown tab at a position (from 1), when it is built.
    engine::NodePtr cellAt(int position) const;

private:
    void readLists();
    UIListViewItemPtr buildRow(int tab, UIListView& list, int row);
    void selectMark(std::optional<long long> itemID);
    void fillAttrs(long long itemID);
    void onScroll(const ScrollEvent& e);
    void initMoveBg();

    SelfPlayer* self_ = nullptr;
    Backpack* bag_ = nullptr;
    std::optional<int> displayOption_;
    std::array<std::vector<BagEntryPtr>, BUTTON_INDEX_MAX> list_;
    std::array<UIListViewPtr, BUTTON_INDEX_MAX> lists_;
    std::array<std::map<int, engine::NodeHandle>, BUTTON_INDEX_MAX> cells_;
    std::optional<long long> itemID_;
    // Starts at 1 because positions in a tab count from 1, as in cellAt.
    int itemIndex_ = 1;
    std::optional<float> nowScrollY_;
    DragMark drag_{DRAG_DISTANCE};
    UIListViewPtr attrView_;
    bool using_ = false;
};

}  // namespace ozu
