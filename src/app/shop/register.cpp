#include "app/features.h"
#include "app/shop/models/golden_hand.h"
#include "app/shop/windows/golden_hand_ctn_window.h"
#include "app/shop/windows/golden_hand_window.h"
#include "app/shop/windows/vip_recharge_window.h"
#include "app/shop/windows/vip_window.h"

namespace ozu {

void registerShop(Features& f) {
    f.windows.add<VipWindow>("VipWindow");
    f.windows.add<VipRechargeWindow>("VipRechargeWindow");
    f.windows.add<GoldenHandWindow>("GoldenHandWindow");
    f.windows.add<GoldenHandCtnWindow>("GoldenHandCtnWindow");
    f.models.add(ModelType::GOLDENHAND, [](ModelContext& c) { return std::make_unique<GoldenHand>(c); });
}

}  // namespace ozu
