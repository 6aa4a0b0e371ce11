/*
 * Enters the shop windows and models into the registries of Features. Windows are added under a
 * text name and models under a ModelType, each model with a factory that builds it from the
 * context it is given.
 */
#include "app/features.h"
#include "app/shop/models/golden_hand.h"
#include "app/shop/models/market.h"
#include "app/shop/models/shop.h"
#include "app/shop/windows/auto_sell_ammo_window.h"
#include "app/shop/windows/golden_hand_ctn_window.h"
#include "app/shop/windows/golden_hand_window.h"
#include "app/shop/windows/product_detail_window.h"
#include "app/shop/windows/shop_list_window.h"
#include "app/shop/windows/shop_window.h"
#include "app/shop/windows/vip_recharge_window.h"
#include "app/shop/windows/vip_window.h"

namespace ozu {

void registerShop(Features& f) {
    // The name is a plain string, so the compiler won't notice a mismatch with code that opens a
    // window by name.
    f.windows.add<VipWindow>("VipWindow");
    f.windows.add<VipRechargeWindow>("VipRechargeWindow");
    f.windows.add<GoldenHandWindow>("GoldenHandWindow");
    f.windows.add<GoldenHandCtnWindow>("GoldenHandCtnWindow");
    f.windows.add<ShopWindow>("ShopWindow");
    f.windows.add<ShopListWindow>("ShopListWindow");
    f.windows.add<ProductDetailWindow>("ProductDetailWindow");
    f.windows.add<AutoSellAmmoWindow>("AutoSellAmmoWindow");
    // Registering builds no model; construction, including Shop's scan of the shop table, waits
    // until the factory is called.
    f.models.add(ModelType::SHOP, [](ModelContext& c) { return std::make_unique<Shop>(c); });
    f.models.add(ModelType::MARKET, [](ModelContext& c) { return std::make_unique<Market>(c); });
    f.models.add(ModelType::GOLDENHAND, [](ModelContext& c) { return std::make_unique<GoldenHand>(c); });
}

}  // namespace ozu
