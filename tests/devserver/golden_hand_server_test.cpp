// The development server's golden hand and the gift bags of its charge records.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/fixed_random.h"
#include "support/player_server_test.h"

namespace ozu::test {
namespace {

using dev::DevServer;

using GoldenHandServerTest = PlayerServerTest;

// The dev player is level 30: (20000 + 30 x 100) x ratio x (1 + spread), raised to a whole number,
// times the crit. The shipped spread runs from 0 to 0.05; the crit kinds 1, 2, 3, 5 and 10 weigh
// 8000, 1000, 600, 300 and 100.
TEST_F(GoldenHandServerTest, AUseChargesTheDaysPriceAndGivesTheFormulasManaWithTheDrawnCrit) {
    struct Case {
        const char* what;
        long long usesBefore;
        double spreadDraw, critDraw;
        long long cost, mana, crit;
    } cases[] = {
        {"first use, no spread, no crit", 0, 0.0, 0.0, 10, 23000, 1},
        {"second use, full spread", 1, 1.0, 0.0, 20, 25116, 1},   // 23000 x 1.04 x 1.05 = 25116.0
        {"half spread, crit 3", 1, 0.5, 0.95, 20, 24518 * 3, 3},  // 23920 x 1.025 = 24518
        {"the rarest crit", 4, 0.0, 0.999, 40, 29900 * 10, 10},   // 23000 x 1.3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRecord("buy_mana_times", c.usesBefore);
        setRecord("crystal", 1000);
        setRecord("mana", 5);
        host.server().setRandom(std::make_shared<FixedRandom>(std::deque<double>{c.spreadDraw, c.critDraw}));
        nlohmann::json a = send(mid::USE_GOLDEN_HAND);
        ASSERT_FALSE(a.contains("error_code")) << a.dump();
        EXPECT_EQ(a.value("cost", -1LL), c.cost);
        EXPECT_EQ(a.value("mana", -1LL), c.mana);
        EXPECT_EQ(a.value("crit", -1LL), c.crit);
        EXPECT_EQ(a.value("buy_mana_times", -1LL), c.usesBefore + 1);
        // The economy block carries the new amounts, which are what the store keeps.
        EXPECT_EQ(a["economy_"].value("crystal", -1LL), 1000 - c.cost);
        EXPECT_EQ(a["economy_"].value("mana", -1LL), 5 + c.mana);
        EXPECT_EQ(record("crystal"), 1000 - c.cost);
        EXPECT_EQ(record("mana"), 5 + c.mana);
        EXPECT_EQ(record("buy_mana_times"), c.usesBefore + 1);
    }
}

TEST_F(GoldenHandServerTest, UsesBeyondTheVipAllowanceThePricedRowsOrTheCrystalsAreRefused) {
    struct Case {
        const char* what;
        long long vip, usesBefore, crystal, code;
    } cases[] = {
        {"VIP 0 allows one use a day", 0, 1, 1000, dev::code::NO_USES_LEFT},
        {"VIP 3 allows thirty", 3, 30, 100000, dev::code::NO_USES_LEFT},
        {"VIP 15 allows three hundred", 15, 300, 100000, dev::code::NO_USES_LEFT},
        {"one crystal short of the price", 3, 0, 9, dev::code::NOT_ENOUGH_CRYSTAL},
        {"exactly the price", 3, 0, 10, 0},
        {"the last use VIP 15 allows", 15, 299, 800, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRecord("vip", c.vip);
        setRecord("buy_mana_times", c.usesBefore);
        setRecord("crystal", c.crystal);
        const long long mana = record("mana");
        nlohmann::json a = send(mid::USE_GOLDEN_HAND);
        EXPECT_EQ(a.value("error_code", 0LL), c.code) << a.dump();
        if (c.code != 0) {
            EXPECT_EQ(a.value("error_msg", "?"), "");
            EXPECT_FALSE(a.contains("economy_"));
            EXPECT_EQ(record("crystal"), c.crystal);
            EXPECT_EQ(record("mana"), mana);
            EXPECT_EQ(record("buy_mana_times"), c.usesBefore);
        } else {
            EXPECT_EQ(record("crystal"), 0);
            EXPECT_EQ(record("buy_mana_times"), c.usesBefore + 1);
        }
    }
}

// Tables whose price list ends before the VIP allowance: a use past the last priced row is refused,
// never given for nothing.
TEST(GoldenHandServerPrices, AUsePastTheLastPricedRowIsRefused) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("ozu-golden-hand-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(shippedTableDir()))
        if (entry.path().filename() != "refresh_cost.json")
            std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                            dir / entry.path().filename());
    std::ofstream(dir / "refresh_cost.json")
        << R"({"keys": ["id", "buy_mana_cost", "buy_mana_ratio"], "rows": [["1", "10", "1"], ["2", "20", "1.04"]]})";
    {
        dev::DevServerOptions options;
        options.tables = dir;
        options.clock = std::make_shared<dev::ManualDevClock>(1767225600);
        options.log = [](std::string_view) {};
        DevServer server(options);
        const DevServer::Reply login =
            server.handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        const std::string token = login.body.value("token", "");
        auto use = [&] { return server.handle({{"mid", mid::USE_GOLDEN_HAND}, {"token", token}}).body; };
        EXPECT_EQ(use().value("cost", -1LL), 10);
        EXPECT_EQ(use().value("cost", -1LL), 20);
        // The dev player's VIP 3 allows thirty, but the third use has no price.
        const nlohmann::json third = use();
        EXPECT_EQ(third.value("error_code", 0LL), dev::code::NO_USES_LEFT) << third.dump();
        EXPECT_FALSE(third.contains("economy_"));
    }
    std::filesystem::remove_all(dir);
}

TEST_F(GoldenHandServerTest, TheDayTurnStartsTheCountAgainAtTheFirstPrice) {
    setRecord("vip", 0);
    setRecord("crystal", 1000);
    ASSERT_FALSE(send(mid::USE_GOLDEN_HAND).contains("error_code"));
    EXPECT_EQ(send(mid::USE_GOLDEN_HAND).value("error_code", 0LL), dev::code::NO_USES_LEFT);
    // The host starts at 08:00 on 1 January (UTC+8); the day turns at 05:00 the next morning.
    host.clock().advance(21 * 3600 + 1);
    nlohmann::json a = send(mid::USE_GOLDEN_HAND);
    ASSERT_FALSE(a.contains("error_code")) << a.dump();
    EXPECT_EQ(a.value("cost", -1LL), 10);
    EXPECT_EQ(a.value("buy_mana_times", -1LL), 1);
    EXPECT_EQ(a["economy_"]["updates"].value("buy_mana_times", -1LL), 1);
}

// A use counts for the daily golden-hand mission.
TEST_F(GoldenHandServerTest, AUseMovesTheDailyGoldenHandMission) {
    nlohmann::json a = send(mid::USE_GOLDEN_HAND);
    ASSERT_TRUE(a.contains("mission_")) << a.dump();
    bool found = false;
    for (const auto& m : a["mission_"])
        if (m.value("table_id", 0LL) == 10017) found = m.value("is_complete", 0LL) == 1;
    EXPECT_TRUE(found) << a["mission_"].dump();
}

TEST_F(GoldenHandServerTest, ChargeRecordsListTheGiftBagsOnSaleAndABoughtBagLeavesTheList) {
    auto offered = [this] {
        std::vector<long long> ids;
        const nlohmann::json answer = send(mid::QUERY_CHARGE_DATA);
        for (const auto& bag : answer["giftbags"]) ids.push_back(bag.value("charge_id", 0LL));
        return ids;
    };
    // The open bags of the giftbag table (is_open 0), in file order.
    const std::vector<long long> open = offered();
    ASSERT_EQ(open.size(), 11u);
    EXPECT_EQ(open.front(), 80002001);
    EXPECT_EQ(open.back(), 80002011);

    // The payment platform's notice of a bag: its own crystals and price, no first-time bonus.
    const long long crystal = record("crystal"), charge = record("charge");
    host.server().bookCharge(player, 80002011);  // 30 paid for 60 crystals
    EXPECT_EQ(record("crystal"), crystal + 60);
    EXPECT_EQ(record("charge"), charge + 30);
    std::vector<long long> after = offered();
    EXPECT_EQ(after.size(), 10u);
    EXPECT_EQ(std::count(after.begin(), after.end(), 80002011), 0);
    // Each bag sells once, and a closed bag is not for sale.
    EXPECT_THROW(host.server().bookCharge(player, 80002011), dev::DevRefusal);
    EXPECT_THROW(host.server().bookCharge(player, 80002012), dev::DevRefusal);
    EXPECT_EQ(record("crystal"), crystal + 60);
}

}  // namespace
}  // namespace ozu::test
