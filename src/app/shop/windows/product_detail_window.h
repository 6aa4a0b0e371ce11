#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "product_detail_window": one product with its item's attributes, what the player holds of it
// and the price; the buy button sends the purchase and closes at once.
class ProductDetailWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 10> REQUIRED_NODES{
        "item_icon",  "coin_img",  "number_pre", "item_name", "item_stock",
        "item_price", "item_desc", "buy_text",   "buy_btn",   "attr_panel"};
    static constexpr const char* ATTR_LAYOUT = "windows/main_bottom/shop/attribute.csb";
    static constexpr float RAISED_DESC_Y = 457;
    static constexpr float NAME_UNIT = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void buy();
    // Where the shop's currency is earned; no control calls it.
    void openWindowType();

    // The amount taken when the window opened: the player's currency or, for a product paid in
    // stones, the bag's count of that stone.
    double amount() const { return amount_; }
    long long price() const { return price_; }
    const std::vector<std::pair<std::string, double>>& attrLines() const { return attrLines_; }

private:
    UIListViewItemPtr attrRow(UIListView& list, int index);

    nlohmann::json product_;
    int shopType_ = 1;
    long long price_ = 0;
    double amount_ = 0;
    std::vector<std::pair<std::string, double>> attrLines_;
    UIListViewPtr attrs_;
};

}  // namespace ozu
