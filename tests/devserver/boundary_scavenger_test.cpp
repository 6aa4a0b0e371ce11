// A scavenging supply bought at the exact edge of its day's price: exactly enough crystals buy it and
// leave the client's supply and crystals where the store has them; one short is refused and changes
// neither side.
#include <gtest/gtest.h>

#include "app/scavenger/camp_fixture.h"
#include "devserver/dev_call.h"

namespace ozu::test {
namespace {

// The day's first two buys cost 10 and 20 crystals; each brings the supply's limit of 10.
constexpr long long SUPPLY_LIMIT = 10;

TEST_F(CampTest, ASupplyBuyTakesExactlyItsPriceAndOneCrystalShortIsRefused) {
    struct Case {
        long long crystal, code, buys;  // buys after
    };
    const Case cases[] = {
        {9, dev::code::NOT_ENOUGH_CRYSTAL, 0},
        {10, 0, 1},
        {19, dev::code::NOT_ENOUGH_CRYSTAL, 1},
        {20, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("crystal " + std::to_string(c.crystal));
        setStore("crystal", c.crystal);
        // The client starts from the store's figures.
        ASSERT_TRUE(client->login("dev").is_object());
        const long long supply = store().get("_treasure_sp");
        ASSERT_EQ(self->treasureSP.value_or(-1), supply);
        const nlohmann::json answer = send(mid::TREASURE_BUY_SP);
        EXPECT_EQ(answer.value("error_code", 0LL), c.code) << answer.dump();
        if (c.code == 0) {
            EXPECT_EQ(store().get("crystal"), 0);
            EXPECT_EQ(store().get("_treasure_sp"), supply + SUPPLY_LIMIT);
        } else {
            EXPECT_EQ(answer.value("error_msg", "-"), "");
            EXPECT_EQ(store().get("crystal"), c.crystal);
            EXPECT_EQ(store().get("_treasure_sp"), supply);
        }
        EXPECT_EQ(store().get("_treasure_sp_buys"), c.buys);
        EXPECT_EQ(self->crystal, store().get("crystal"));
        expectParity({});
    }
}

}  // namespace
}  // namespace ozu::test
