/*
 * Works out from the tables what the next golden-hand use costs and yields, and how far a run at
 * that same price reaches. The first function's result is the second's input, so both must be
 * given the same cost table.
 */
#include "app/shop/models/golden_hand_prices.h"

#include <algorithm>
#include <cmath>

#include "app/tables/misc_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/vip_table.h"

namespace ozu {

namespace {

long long priceOf(const RefreshCostTable& costs, long long use) {
    return static_cast<long long>(costs.buyCoinCost(use));
}

}  // namespace

GoldenHandUse nextGoldenHandUse(const RefreshCostTable& costs, const VipTable& vip, const MiscTable& misc,
                                long long lev, long long vipLevel, long long usesToday) {
    const long long pricedUses = costs.useCountsOf(RefreshCostTable::BUY_MANA);
    GoldenHandUse next;
    next.number = usesToday + 1;
    next.priced = next.number <= pricedUses;
    // With 20 uses allowed by VIP level, 15 priced rows and 4 uses made, 11 are left; the floor at
    // 0 covers a count already past the allowance.
    const auto allowed = std::min(static_cast<long long>(vip.dianJinNum(vipLevel)), pricedUses);
    next.usesLeft = std::max(0LL, allowed - usesToday);
    if (!next.priced) return next;
    next.price = priceOf(costs, next.number);
    const double base = misc.getNumber("midas_base").value_or(0) +
                        static_cast<double>(lev) * misc.getNumber("midas_lv_increase").value_or(0);
    const double spread = 1 + misc.getNumber("midas_float_down").value_or(0);
    // Rounded up: base 1001, ratio 1.5 and spread 0.75 give 1126.125, so 1127.
    next.mana = static_cast<long long>(std::ceil(base * costs.buyManaRatio(next.number) * spread));
    return next;
}

GoldenHandRun continuousRun(const RefreshCostTable& costs, const GoldenHandUse& next) {
    GoldenHandRun run;
    if (!next.priced) return run;
    const long long pricedUses = costs.useCountsOf(RefreshCostTable::BUY_MANA);
    run.count = 1;
    run.costTotal = next.price;
    // The bound is tested first, so use + 1 never passes the last priced row. Prices 10, 10, 20
    // from the next use on give count 2 and total 20.
    for (long long use = next.number; use < pricedUses && priceOf(costs, use) == priceOf(costs, use + 1);
         ++use) {
        ++run.count;
        run.costTotal += priceOf(costs, use + 1);
    }
    run.gainTotal = run.count * next.mana;
    return run;
}

}  // namespace ozu
