#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "app/core/count_down.h"
#include "app/shop/models/shop.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class SelfPlayer;

// "shop_window": one shop's products in a two-row grid, its refresh count-down and paid refresh,
// arrows through the open shops, the list of shops and the currency bar.
class ShopWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 17> REQUIRED_NODES{
        "product_list_view", "refresh_btn",  "list_btn",         "last_btn",      "next_btn",   "text_list",
        "text_refresh",      "shop_name",    "next_refresh_txt", "left_time_txt", "spcial_num", "coin_num",
        "coin_bg",           "special_node", "background",       "common_shop",   "deq_top"};
    static constexpr const char* CELL_LAYOUT = "windows/main_bottom/shop/product_item.csb";
    static constexpr std::array<std::string_view, 8> CELL_NODES{"container",     "product",      "coin_icon",
                                                                "product_price", "product_name", "item_icon",
                                                                "sold_out",      "gray_shader"};
    // Items without a quality show as this one.
    static constexpr long long STAND_IN_ITEM = 40001003;
    static constexpr std::size_t DRAG_FROM = 6;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    void onSetEventProxy() override;

    // Shows the shop at that place of shopKindList once its load succeeds.
    void gotoShopCate(std::size_t index);
    void updateTopRightBar();
    void onShopBuy_();
    // The refresh button.
    void refresh();
    // The arrows: the shop before or after the current one, round the ends.
    void step(int direction);

    int shopType() const { return shopType_; }
    const std::vector<int>& shopKindList() const { return shopKindList_; }
    std::size_t currentIndex() const { return currentIndex_; }
    bool countingDown() const { return refreshTimeCountDown_ && refreshTimeCountDown_->isRunning(); }
    const UIListViewPtr& grid() const { return grid_; }

protected:
    // The arrows' nudging; a subclass may place them otherwise.
    virtual void setupArrowBtn();

private:
    bool teamShop() const;
    void takeProducts();
    void rebuildGrid();
    UIListViewItemPtr column(UIListView& list, int index);
    engine::NodePtr productCell(nlohmann::json& product);
    void updateLayer();
    void updateLeftTime();
    void updateCrystalBox();
    void sendRefresh(long long cost);
    void onEconomy(const nlohmann::json& block);

    Shop* shop_ = nullptr;
    SelfPlayer* self_ = nullptr;
    int shopType_ = 1;
    std::vector<int> shopKindList_;
    std::size_t currentIndex_ = 0;
    Shop::Products productListItemsInfo_;
    std::string specialType_ = "mana_coin";
    std::unique_ptr<CountDown> refreshTimeCountDown_;
    DragMark scrollViewMoved_{10};
    UIListViewPtr grid_;
    engine::NodePtr shopPicture_;
    engine::NodePtr coinIcon_;
    engine::Vec2 lastRest_, nextRest_;
};

}  // namespace ozu
