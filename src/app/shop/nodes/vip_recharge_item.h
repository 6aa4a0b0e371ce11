#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "app/shop/models/recharge_tiles.h"
#include "app/ui/base_window.h"
#include "engine/scene/node.h"

namespace ozu {

class WindowManager;

// One tile of the recharge grid: a crystal pack, the month card or a gift bag, with its art, its
// crystals, its bonus or month-card days and its price.
class VipRechargeItem : public engine::Node {
public:
    static constexpr const char* LAYOUT = "windows/main_top/vip/vip_item/vip_item.csb";
    static constexpr std::array<std::string_view, 13> REQUIRED_NODES{
        "icon",      "extra",    "extra_node", "extra_desc", "extra_coin_num", "left_node", "left_text",
        "left_days", "day_text", "coin_num",   "coin",       "price",          "price_NTS"};
    // The month card's daily crystals as the tile states them.
    static constexpr long long MONTH_CARD_DAILY = 120;

    static std::shared_ptr<VipRechargeItem> create(WindowManager& manager);
    void setParams(const RechargeTile& tile);
    const RechargeTile& params() const { return tile_; }
    // The layout's node; a ScriptError when the tile layout lacks it.
    template <typename T = engine::Node>
    std::shared_ptr<T> require(std::string_view name) const {
        return holder_->require<T>(name);
    }

private:
    void layout();

    std::shared_ptr<BaseWindow> holder_;
    RechargeTile tile_;
};

}  // namespace ozu
