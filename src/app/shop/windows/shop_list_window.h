#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class Shop;

// "shoplist": a tile for each open shop, three to a row; a tap moves the shop window there.
class ShopListWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title", "shop_list"};
    static constexpr const char* TILE_LAYOUT = "windows/main_bottom/shop/shop_cate.csb";
    static constexpr std::size_t PER_ROW = 3;
    static constexpr std::size_t DRAG_FROM = 6;
    static constexpr float PRESSED_SCALE = 0.9f;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    const std::vector<int>& shopKindList() const { return shopKindList_; }
    const UIListViewPtr& grid() const { return grid_; }
    // A tile's tap, not after a drag: the shop window shows the shop at that place.
    void choose(std::size_t place);

private:
    void build();
    UIListViewItemPtr row(UIListView& list, int index);
    void addTileTap(const engine::NodePtr& icon, const engine::NodePtr& tile, std::size_t place);

    Shop* shop_ = nullptr;
    int shopType_ = 1;
    std::vector<int> shopKindList_;
    DragMark moved_{10};
    UIListViewPtr grid_;
};

}  // namespace ozu
