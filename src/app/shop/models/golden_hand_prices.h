#pragma once

namespace ozu {

class MiscTable;
class RefreshCostTable;
class VipTable;

// The day's next golden-hand use as the tables price it.
struct GoldenHandUse {
    // The day's use it would be, from 1.
    long long number = 1;
    // The price table has a row for it; past the last row the server refuses every use.
    bool priced = false;
    long long price = 0;
    // Mana before any crit.
    long long mana = 0;
    // Uses the VIP level still allows today, never past the last priced use.
    long long usesLeft = 0;
};

GoldenHandUse nextGoldenHandUse(const RefreshCostTable& costs, const VipTable& vip, const MiscTable& misc,
                                long long lev, long long vipLevel, long long usesToday);

// A continuous run: the next use and every following one of the same price, never past the last
// priced use; its total price and its least mana (count times the next use's mana).
struct GoldenHandRun {
    long long count = 0;
    long long costTotal = 0;
    long long gainTotal = 0;
};

GoldenHandRun continuousRun(const RefreshCostTable& costs, const GoldenHandUse& next);

}  // namespace ozu
