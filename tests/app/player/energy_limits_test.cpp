// Energy purchases at the day's allowance and at the exact price, on the client's check and on the
// development server's refusal; after each purchase the client's player equals the store.
#include "app/player/models/add_energy.h"
#include "app/tables/app_tables.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/vip_table.h"
#include "player_fixture.h"

namespace ozu::test {
namespace {

// Runs one table of purchases against two judges: the plus button, which goes by the client's
// figures, and the server, which goes by the stored ones. Allowance and prices are read from the
// game tables, so the expectations follow the data. The first test therefore sets the client's
// player and the second the store, and both close leftover windows before the next row.
class EnergyLimitsTest : public PlayerWindowTest {
protected:
    long long allowed() { return static_cast<long long>(context().tables().vip->numEnergy(self().vip)); }
    long long price(long long n) {
        return static_cast<long long>(context().tables().refreshCost->buyEnergyCost(n));
    }
};

struct Case {
    const char* what;
    long long made;     // purchases made today
    long long crystal;  // crystals held
    bool buys;
};

// Purchases are priced from 1, so a player who made n today pays price(n + 1). With an allowance
// of 5, the last permitted row has 4 made and pays price(5). The final two rows hold 1000000
// crystals and still expect a refusal, because the count decides them.
std::vector<Case> casesFor(long long allowed, const std::function<long long(long long)>& price) {
    return {
        {"no purchase yet, exactly the price", 0, price(1), true},
        {"no purchase yet, one crystal short", 0, price(1) - 1, false},
        {"no purchase yet, one crystal over", 0, price(1) + 1, true},
        {"the last purchase of the day", allowed - 1, price(allowed), true},
        {"the allowance used up", allowed, 1000000, false},
        {"past the allowance", allowed + 1, 1000000, false},
    };
}

TEST_F(EnergyLimitsTest, ThePlusButtonOffersAPurchaseOnlyWithinTheAllowanceAndThePrice) {
    // With an allowance of 1, the row for the day's last purchase would have 0 made and repeat the
    // first row.
    ASSERT_GT(allowed(), 1);
    for (const Case& c : casesFor(allowed(), [this](long long n) { return price(n); })) {
        SCOPED_TRACE(c.what);
        self().buyEnergyTimes = c.made;
        self().crystal = c.crystal;
        self().energy = 0;
        ASSERT_TRUE(client->tap("main_top_right/energy_add"));
        ASSERT_TRUE(client->frames(5));
        EXPECT_EQ(windows().isWindowOpen("buy_power"), c.buys);
        // Exactly one of the two windows opens in each row.
        EXPECT_EQ(windows().isWindowOpen("alert"), !c.buys) << "the shortage or the VIP level is named";
        for (const char* open : {"buy_power", "alert"})
            if (windows().isWindowOpen(open)) windows().closeWindow(open);
        ASSERT_TRUE(client->frames(5));
    }
}

TEST_F(EnergyLimitsTest, TheServerSellsWithinTheAllowanceAndThePriceAndTheClientEqualsTheStore) {
    auto* model = context().models().load<AddEnergy>(ModelType::ADD_ENERGY);
    for (const Case& c : casesFor(allowed(), [this](long long n) { return price(n); })) {
        SCOPED_TRACE(c.what);
        // Only the store is written, so the client's own figures may differ until a purchase
        // answers. That is why they are compared just for the rows that buy.
        store("buy_energy_times", c.made);
        store("crystal", c.crystal);
        store("energy", 0);
        const long long energy = stored("energy");
        // Stays empty until the callback runs, which keeps a missing answer apart from an error.
        std::optional<error> heard;
        model->addEnergy([&](error err) { heard = err; });
        ASSERT_TRUE(client->waitFor(Condition::networkIdle()));
        ASSERT_TRUE(client->frames(2));
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard == error::OK, c.buys);
        EXPECT_EQ(stored("buy_energy_times"), c.buys ? c.made + 1 : c.made);
        // Holding exactly price(1) leaves 0 and one crystal over leaves 1; a refusal takes
        // nothing.
        EXPECT_EQ(stored("crystal"), c.buys ? c.crystal - price(c.made + 1) : c.crystal);
        if (c.buys) {
            EXPECT_EQ(stored("energy"), energy + 120);
            EXPECT_EQ(self().buyEnergyTimes, stored("buy_energy_times"));
            EXPECT_EQ(self().crystal, stored("crystal"));
            EXPECT_EQ(self().getEnergy(), stored("energy"));
        }
        for (const char* open : {"toast", "alert"})
            if (windows().isWindowOpen(open)) windows().closeWindow(open);
        ASSERT_TRUE(client->frames(2));
    }
}

}  // namespace
}  // namespace ozu::test
