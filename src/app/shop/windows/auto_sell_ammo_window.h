/*
 * Declares a window whose stack list and mana total are filled at opening and read by both the
 * display and the sale.
 */
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"

namespace ozu {

// "auto_sell_ammo": offers every ammo stack in the bag for its mana.
class AutoSellAmmoWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{
        "title_word",   "sell_tip", "award_text", "award_num",     "cancel_text",
        "confirm_text", "confirm",  "cancel",     "item_container"};
    static constexpr const char* ICON_LAYOUT = "windows/main_bottom/shop/small_item.csb";
    static constexpr float ICON_STEP = 88;

    // One ammo kind and its count as read at opening; stacks with a count of 0 or less are not
    // stored.
    struct Held {
        long long item = 0;
        long long count = 0;
    };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void confirm();
    const std::vector<Held>& held() const { return held_; }
    long long totalMana() const { return total_; }

private:
    std::vector<Held> held_;
    // Sum of mana times count over held_.
    long long total_ = 0;
};

}  // namespace ozu
