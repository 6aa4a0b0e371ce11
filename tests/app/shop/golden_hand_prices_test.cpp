// The golden hand's next use and continuous runs as the shipped tables price them.
#include <gtest/gtest.h>

#include "app/shop/models/golden_hand_prices.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/vip_table.h"
#include "support/dev_client.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

const AppTables& tables() {
    return test::shippedAppTables();
}

GoldenHandUse next(long long lev, long long vip, long long usesToday) {
    return nextGoldenHandUse(*tables().refreshCost, *tables().vip, *tables().misc, lev, vip, usesToday);
}

TEST(GoldenHandPrices, TheNextUseIsPricedByTheDaysCountAndItsManaGrowsWithTheLevel) {
    struct Case {
        const char* what;
        long long lev, vip, usesToday;
        bool priced;
        long long price, mana, usesLeft;
    } cases[] = {
        // (20000 + level x 100) x the use's ratio, the fraction raised.
        {"level 30, first use", 30, 3, 0, true, 10, 23000, 30},
        {"uses 2 to 4 cost 20 at 1.04", 30, 3, 1, true, 20, 23920, 29},
        {"use 5 costs 40 at 1.3", 30, 3, 4, true, 40, 29900, 26},
        {"level 1 raises the fraction", 1, 3, 1, true, 20, 20904, 29},  // 20100 x 1.04 = 20904
        {"VIP 0 has one use a day", 30, 0, 0, true, 10, 23000, 1},
        {"VIP 0 after it", 30, 0, 1, true, 20, 23920, 0},
        {"VIP 15 has 300", 30, 15, 0, true, 10, 23000, 300},
        {"the last priced use", 30, 15, 299, true, 800, 46000, 1},
        {"past the last priced use", 30, 15, 300, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GoldenHandUse use = next(c.lev, c.vip, c.usesToday);
        EXPECT_EQ(use.number, c.usesToday + 1);
        EXPECT_EQ(use.priced, c.priced);
        EXPECT_EQ(use.price, c.price);
        EXPECT_EQ(use.mana, c.mana);
        EXPECT_EQ(use.usesLeft, c.usesLeft);
    }
}

TEST(GoldenHandPrices, ARunCoversTheNextUseAndTheFollowingOnesOfTheSamePrice) {
    struct Case {
        const char* what;
        long long usesToday, count, costTotal;
    } cases[] = {
        {"the first use is a run of its own", 0, 1, 10},
        {"uses 2 to 4", 1, 3, 60},
        {"from the middle of a price", 2, 2, 40},
        {"uses 5 to 10 cost 40", 4, 6, 240},
        {"the last priced use", 299, 1, 800},
        {"nothing past it", 300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GoldenHandUse use = next(30, 15, c.usesToday);
        const GoldenHandRun run = continuousRun(*tables().refreshCost, use);
        EXPECT_EQ(run.count, c.count);
        EXPECT_EQ(run.costTotal, c.costTotal);
        // The least mana is the next use's, as many times as the run is long.
        EXPECT_EQ(run.gainTotal, c.count * use.mana);
    }
}

// A VIP level that allows more uses than the table prices: the uses left stop at the last priced
// one, whose successor the server refuses, so no use past it is offered for nothing.
TEST(GoldenHandPrices, UsesLeftStopAtTheLastPricedUse) {
    test::FixtureTables fixture;
    fixture.add("refresh_cost", {"id", "buy_mana_cost", "buy_mana_ratio"},
                {{"1", "10", "1"}, {"2", "20", "1.04"}, {"3", "20", "1.04"}});
    const RefreshCostTable costs(fixture.parser());
    struct Case {
        long long usesToday;
        bool priced;
        long long usesLeft, runCount;
    } cases[] = {{0, true, 3, 1}, {1, true, 2, 2}, {2, true, 1, 1}, {3, false, 0, 0}, {7, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usesToday);
        // VIP 3 allows thirty a day.
        const GoldenHandUse use = nextGoldenHandUse(costs, *tables().vip, *tables().misc, 30, 3, c.usesToday);
        EXPECT_EQ(use.priced, c.priced);
        EXPECT_EQ(use.usesLeft, c.usesLeft);
        EXPECT_EQ(continuousRun(costs, use).count, c.runCount);
        if (!c.priced) {
            EXPECT_EQ(use.price, 0);
            EXPECT_EQ(use.mana, 0);
        }
    }
}

}  // namespace
}  // namespace ozu
