// The two shop models no screen uses, against a server that answers as the test says: the magic
// shop's list, purchases, unlocks and its refresh timer; the market's kinds, expiry and purchases.
#include <gtest/gtest.h>

#include <optional>

#include "app/core/enums/item_type.h"
#include "app/core/enums/market_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/server_time.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/shop/models/magic_shop.h"
#include "app/shop/models/market.h"
#include "app/ui/window_fixture.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Runs the magic shop and market models against a scripted server, without a screen or a full
// client. Each test registers a model, sets the server's answer for a message, sends the request
// through run() and then reads the model, the player's heroes or the number of requests received.
// Server time is set by hand and starts at 1000, while the refresh timer moves only when the test
// updates the scheduler, so no test waits for real time.
constexpr long long HERO = 10001003;

class DormantShopsTest : public testing::Test {
protected:
    // Builds the player through events, as the models expect one to exist: first player 9, then an
    // empty hero list carrying the same id. The list must be there, though empty, for a bought
    // hero to be added. The model context comes last because it takes pointers to the services and
    // the window manager.
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        services->dispatcher.dispatchEvent(Event(event::PLAYER_INFO, {{"player_id", 9}, {"lev", 30}}));
        Event heroes(event::HEROS, {{"heros", nlohmann::json::array()}});
        heroes.userdata = {{"player_id", 9}};
        services->dispatcher.dispatchEvent(heroes);
        ASSERT_TRUE(self->getHeros());
        services->serverTime->resetServerTime(1000);
        ModelServices with;
        with.dispatcher = &services->dispatcher;
        with.backend = services->backend.get();
        with.tables = &shippedAppTables();
        with.serverTime = services->serverTime.get();
        with.windows = windows.manager.get();
        context = std::make_unique<ModelContext>(with, *services->models);
    }
    // Turns a callback request into a plain result by pumping the services until the callback has
    // run. A callback that runs inside send, as when nothing needs loading, is fine too. If none
    // comes, ERROR is returned, but the expectation has already failed, so a timeout cannot pass
    // for an expected refusal.
    error run(const std::function<void(std::function<void(error)>)>& send) {
        std::optional<error> result;
        send([&](error e) { result = e; });
        EXPECT_TRUE(services->pumpUntil([&] { return result.has_value(); }));
        return result.value_or(error::ERROR);
    }
    // The body is copied into the handler, which runs long after this call. Setting a message
    // again gives later requests the new answer.
    void answer(int mid, const nlohmann::json& body) {
        fake.on(mid, [body](const FakeGameServer::Request&) { return FakeGameServer::json(body); });
    }

    // Declaration order matters: members are destroyed from the last to the first, so the context
    // goes before the services and windows it points into, and the server goes last.
    FakeGameServer fake;
    WindowSystem windows{{windowRow("shop")}};
    std::unique_ptr<ClientServices> services;
    std::unique_ptr<ModelContext> context;
    // Owned by the model manager in services.
    SelfPlayer* self = nullptr;
};

// A hero of star 2 under id 1 and a scroll under id 2. Id 3 is left out, so tests can ask for a
// missing entry and later unlock it.
const nlohmann::json GOODS = {
    {{"table_id", 1},
     {"item_type", static_cast<int>(ItemType::HERO)},
     {"item", {{"table_id", HERO}, {"star", 2}}}},
    {{"table_id", 2}, {"item_type", static_cast<int>(ItemType::SCROLL)}, {"item", {{"table_id", 7}}}}};

// The list is taken once until its refresh time; it keys the goods by table id.
TEST_F(DormantShopsTest, TheMagicShopsListIsAskedForOnlyWhenItsRefreshTimeHasPassed) {
    MagicShop shop(*context);
    shop.onRegister();
    answer(mid::LOAD_MAGIC_SHOP, {{"left_time", 60}, {"items", GOODS}});
    ASSERT_EQ(run([&](auto cb) { shop.loadShopInfo(cb); }), error::OK);
    // The server sends a remaining time, and the model keeps a moment: 1000 + 60.
    EXPECT_EQ(shop.nextRefreshTime(), 1060);
    EXPECT_EQ(shop.getItemType(1), ItemType::HERO);
    EXPECT_EQ(shop.getItemID(1), HERO);
    // An id that is not in the list gives UNKOWN rather than failing.
    EXPECT_EQ(shop.getItemType(3), ItemType::UNKOWN);
    // A hero shows its model's avatar at the goods' star; a scroll and no entry show nothing.
    ASSERT_TRUE(shop.getItemIcon(1));
    EXPECT_EQ(shop.getItemIcon(1)->image, "images/avatars/10001003.png");
    EXPECT_EQ(shop.getItemIcon(1)->star, 2);
    EXPECT_FALSE(shop.getItemIcon(2));
    EXPECT_FALSE(shop.getItemIcon(3));
    ASSERT_EQ(run([&](auto cb) { shop.loadShopInfo(cb); }), error::OK);
    EXPECT_EQ(fake.requestsFor(mid::LOAD_MAGIC_SHOP).size(), 1u) << "loaded and not yet due";
    // Exactly the refresh time, which already counts as due.
    services->serverTime->resetServerTime(1060);
    ASSERT_EQ(run([&](auto cb) { shop.loadShopInfo(cb); }), error::OK);
    EXPECT_EQ(fake.requestsFor(mid::LOAD_MAGIC_SHOP).size(), 2u);
}

// A bought hero joins the player; an unlock stores its entry; a refused purchase changes nothing.
TEST_F(DormantShopsTest, APurchaseMarksTheGoodsAndBooksTheHeroAndAnUnlockAddsAnEntry) {
    MagicShop shop(*context);
    shop.onRegister();
    answer(mid::LOAD_MAGIC_SHOP, {{"left_time", 60}, {"items", GOODS}});
    ASSERT_EQ(run([&](auto cb) { shop.loadShopInfo(cb); }), error::OK);
    // The refusal comes first, while the goods are unbought and the player has no heroes, so any
    // change it made would show.
    answer(mid::SHOP_MAGIC_BUY, {{"error_code", 20014}, {"error_msg", ""}});
    EXPECT_EQ(run([&](auto cb) { shop.buy(1, cb); }), error::ERROR);
    EXPECT_EQ(shop.items().at(1).isBought, 0);
    EXPECT_EQ(self->getHeros()->size(), 0u);
    // The answer names only the new hero's own id, 77. Its table id, 10001003, has to come from
    // the goods bought, so the list must be loaded before a purchase.
    answer(mid::SHOP_MAGIC_BUY, {{"pos", 1}, {"partner_id", 77}});
    ASSERT_EQ(run([&](auto cb) { shop.buy(1, cb); }), error::OK);
    EXPECT_EQ(shop.items().at(1).isBought, 1);
    EXPECT_FALSE(shop.getItemIcon(1)) << "a bought square shows nothing";
    ASSERT_EQ(self->getHeros()->size(), 1u);
    EXPECT_EQ(self->getHeros()->front()->getHeroID(), 77);
    EXPECT_EQ(self->getHeros()->front()->getTableID(), HERO);

    // The unlock answer brings the whole entry, which is stored under its table id without loading
    // the list again.
    answer(
        mid::SHOP_MAGIC_UNLOCK,
        {{"item",
          {{"table_id", 3}, {"item_type", static_cast<int>(ItemType::RUNE)}, {"item", {{"table_id", 5}}}}}});
    ASSERT_EQ(run([&](auto cb) { shop.unlock(cb); }), error::OK);
    EXPECT_EQ(shop.getItemType(3), ItemType::RUNE);
}

// The list's time up, the shop says it may be refreshed, unless the shop screen is open then.
TEST_F(DormantShopsTest, TheMagicShopSaysItCanRefreshWhenItsTimeIsUpUnlessTheShopIsOpen) {
    int said = 0;
    Subscription hear(services->dispatcher, event::SHOP_CAN_REFRESH, [&](Event&) { ++said; });
    MagicShop shop(*context);
    shop.onRegister();
    answer(mid::LOAD_MAGIC_SHOP, {{"left_time", 5}, {"items", GOODS}});
    ASSERT_EQ(run([&](auto cb) { shop.loadShopInfo(cb); }), error::OK);
    // 4.9 s is just short of the 5 s left, and the next 0.2 s brings the total to 5.1.
    services->scheduler.update(4.9f);
    EXPECT_EQ(said, 0);
    services->scheduler.update(0.2f);
    EXPECT_EQ(said, 1);
    services->scheduler.update(10);
    EXPECT_EQ(said, 1) << "once per list";

    // A refresh brings a new list and starts its timer anew, so a second event would be due after
    // 5 s.
    answer(mid::SHOP_MAGIC_REFRESH, {{"left_time", 5}, {"items", GOODS}});
    ASSERT_EQ(run([&](auto cb) { shop.refresh(cb); }), error::OK);
    // Opened after the timer has started, so the model must look for the window when the time is
    // up, not when the list arrives.
    windows.manager->openWindow("shop");
    services->scheduler.update(6);
    EXPECT_EQ(said, 1) << "the shop screen is open";
}

// Entries go to the map of their kind; the earliest expiry still ahead is kept; a purchase counts.
TEST_F(DormantShopsTest, TheMarketSortsItsEntriesKeepsTheNearestExpiryAndCountsPurchases) {
    // The four entries differ in kind and expiry: two lie ahead of server time 1000, one lies
    // behind it, and the last has neither field.
    Market market(*context);
    market.onRegister();
    answer(
        mid::LOAD_MARKET,
        {{"list",
          {{{"table_id", 11}, {"market_type", static_cast<int>(MarketType::GLORY)}, {"expire_time", 5000}},
           {{"table_id", 12}, {"market_type", static_cast<int>(MarketType::NORMAL)}, {"expire_time", 3000}},
           {{"table_id", 13}, {"market_type", static_cast<int>(MarketType::SPECIAL)}, {"expire_time", 500}},
           {{"table_id", 14}}}}});
    ASSERT_EQ(run([&](auto cb) { market.loadMarketInfo(cb); }), error::OK);
    EXPECT_EQ(market.getMarketInfos(MarketType::GLORY).size(), 1u);
    EXPECT_EQ(market.getMarketInfos(MarketType::NORMAL).count(12), 1u);
    // Expired entries are still stored; they are only passed over when the nearest expiry is
    // chosen, here 3000 out of 5000 and 3000.
    EXPECT_EQ(market.getMarketInfos(MarketType::SPECIAL).count(13), 1u);
    EXPECT_EQ(market.getMarketInfo(14), nullptr) << "an entry of no kind is dropped";
    EXPECT_EQ(market.expireTime(), 3000) << "the one of 500 lay behind the server time";
    ASSERT_EQ(run([&](auto cb) { market.loadMarketInfo(cb); }), error::OK);
    // The second load was answered from what the model already holds.
    EXPECT_EQ(fake.requestsFor(mid::LOAD_MARKET).size(), 1u);

    // Moved on from 1000 so that the purchase time can be told from the time of loading.
    services->serverTime->resetServerTime(1200);
    answer(mid::MARKET_BUY, {{"table_id", 12}});
    ASSERT_EQ(run([&](auto cb) { market.buy(12, cb); }), error::OK);
    ASSERT_EQ(run([&](auto cb) { market.buy(12, cb); }), error::OK);
    // The loaded entry had no num, so counting starts from nothing: 1 after the first purchase, 2
    // after the second.
    EXPECT_EQ((*market.getMarketInfo(12))["num"], 2);
    EXPECT_EQ((*market.getMarketInfo(12))["created_time"], 1200);
}

}  // namespace
}  // namespace ozu::test
