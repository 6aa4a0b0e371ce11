// The shop model against the development server as the seeded veteran: after each purchase or
// refresh the client's bag, currencies and product lists are what the store holds; refusals,
// whose events still reach the model, change nothing.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/core/event_names.h"
#include "app/core/subscription.h"
#include "app/model/backpack.h"
#include "app/model/dev_player_fixture.h"
#include "app/shop/models/shop.h"
#include "app/tables/app_tables.h"
#include "app/tables/refresh_cost_table.h"

namespace ozu::test {
namespace {

// Shop ids as the requests' shop_type, the shop_stock rows and the shop lists carry them. The
// model keeps a team shop in the guild's open list, apart from the ordinary shops.
constexpr int NORMAL = 1;
constexpr int BLACK_MARKET = 5;
constexpr int TEAM_SHOP = 8;
constexpr long long SHOP_STAGE = 200021;

// Sets the client's Shop model beside direct reads of the server's database, so a test can compare
// what the client booked with what the store holds without relying on the answer that caused it.
class ShopAgainstServerTest : public DevPlayerTest {
protected:
    // The base set-up runs first because the model and the bag are reached through its client. A
    // missing model stops here, before any test uses the raw pointer.
    void SetUp() override {
        DevPlayerTest::SetUp();
        shop = client->models->load<Shop>(ModelType::SHOP);
        ASSERT_TRUE(shop);
        reloadBag();
    }
    // The general shop opens with the campaign stage the veteran has not reached yet.
    void reachTheShop() { setAmount("normal_campaign_id", SHOP_STAGE); }
    // A model request; the error it reported, or nothing when it never called back.
    std::optional<error> run(const std::function<void(LoadCallback)>& request) {
        // Stays empty until the callback runs, so a request that never answers can be told from
        // one that failed. A refusal by the server and a failed request both become ERROR here;
        // tests that need the exact error_code call send instead.
        std::optional<error> out;
        request([&](error e, const nlohmann::json& a) { out = succeeded(e, a) ? error::OK : error::ERROR; });
        client->pumpUntil([&] { return out.has_value(); });
        return out;
    }
    // A load that never calls back counts as ERROR, so a check for OK fails on silence too.
    error load(int type) {
        return run([&](LoadCallback cb) {
                   shop->loadShopInfo({{"shop_type", type}}, cb);
               })
            .value_or(error::ERROR);
    }
    // The server's stock of a shop as it stores it.
    nlohmann::json storeStock(int type) {
        // Read straight from the table. A shop without a row gives a null value, which equals no
        // product list, not even an empty one.
        auto st = host.server().store().prepare(
            "SELECT items FROM shop_stock WHERE player_id = ? AND shop_type = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, type);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    // Without a row the result is -1, which cannot be mistaken for a shop refreshed 0 times.
    long long storeRefreshes(int type) {
        auto st = host.server().store().prepare(
            "SELECT refresh_times FROM shop_stock WHERE player_id = ? AND shop_type = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, type);
        return st.step() ? st.integer(0) : -1;
    }
    // Adds up the entries of one item and leaves out those with nothing in them, so two bags
    // compare equal however the items are split: entries of 2 and 3 of an item count as 5.
    std::map<long long, long long> clientBag() {
        std::map<long long, long long> out;
        for (const auto& e : self->getBackpack()->getItems())
            if (e->itemNum > 0) out[e->itemID] += e->itemNum;
        return out;
    }
    // The client's bag and amounts equal the store's, the bag read again from the server.
    void expectInStep() {
        // The copy has to be taken before reloadBag. Once the bag is read from the server again,
        // the client's own bookings can no longer be seen, and the comparison would only set the
        // server's bag against itself.
        const std::map<long long, long long> before = clientBag();
        EXPECT_EQ(self->mana, stored("mana"));
        EXPECT_EQ(self->crystal, stored("crystal"));
        EXPECT_EQ(self->arena_coin, stored("arena_coin"));
        reloadBag();
        EXPECT_EQ(before, clientBag());
    }
    // Loads the player from the store at each call, so the value includes the server's latest
    // write. A player who isn't found gives -1.
    long long stored(const char* key) {
        auto p = dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
        return p ? p->get(key) : -1;
    }
    // Hands the event to the client with no request behind it. The model can thus be shown answers
    // the server did not give, while the store stays as it was.
    void dispatch(std::string_view name, nlohmann::json params) {
        client->dispatcher.dispatchEvent(Event(name, std::move(params)));
    }

    Shop* shop = nullptr;
};

TEST_F(ShopAgainstServerTest, TheLoginListOpensTheOrdinaryShopsTheServerOpens) {
    const nlohmann::json list = send(mid::LOAD_SHOP_LIST, nlohmann::json::object())["list"];
    ASSERT_TRUE(list.is_array());
    ASSERT_FALSE(list.empty());
    std::vector<int> want;
    for (const auto& id : list) want.push_back(id.get<int>());
    // The vectors are compared in order, so the model's sorted list matches only if the server
    // sends its ids ascending.
    EXPECT_EQ(shop->getOpenList(), want);
    for (int type : want) EXPECT_TRUE(shop->isOpen(type)) << type;
    EXPECT_FALSE(shop->isOpen(TEAM_SHOP));
    EXPECT_TRUE(shop->getGuildOpenList().empty());
}

TEST_F(ShopAgainstServerTest, ListRepliesAreSortedNumbersAndLeaveTeamShopsOutWithoutTheGuild) {
    struct Case {
        const char* what;
        nlohmann::json list;
        std::vector<int> open;
    };
    // The cases share one model and depend on their order: the empty list expects {2} because the
    // case before it left {2} there.
    const Case cases[] = {
        {"numeric texts", {3, "1", "2"}, {1, 2, 3}},
        {"a team shop without the guild's chapters", {TEAM_SHOP, 2}, {2}},
        {"an empty list changes nothing", nlohmann::json::array(), {2}},
    };
    for (const Case& c : cases) {
        dispatch(event::LOAD_SHOP_LIST, {{"list", c.list}});
        EXPECT_EQ(shop->getOpenList(), c.open) << c.what;
        EXPECT_TRUE(shop->getGuildOpenList().empty()) << c.what;
    }
    // A refusal carries no list the model may take.
    dispatch(event::LOAD_SHOP_LIST, {{"list", {4}}, {"error_code", 20002}});
    // Had the refused list been taken, this would be {4}.
    EXPECT_EQ(shop->getOpenList(), std::vector<int>{2});
}

// The guild as the team-shop rule reads it: one chapter, its copies loaded or not.
class TeamShopGuild : public GuildMapAccess {
public:
    // The three fields the cases vary. The chapter starts as null, which the lookups below treat
    // as no chapter at all.
    long long joinTime = 0;
    bool copies = true;
    nlohmann::json chapter;

    void loadGuildMap(LoadCallback) override {}
    long long teamChapterId() const override { return 0; }
    long long currentCampaignId() const override { return 0; }
    bool isCampaignOver(long long) const override { return false; }
    bool isCopyShut(long long) const override { return false; }
    long long getJoinTime() const override { return joinTime; }
    // Only the id of the chapter set by the test has a start time. The is_object check comes first
    // because value() throws on JSON that is not an object.
    std::optional<long long> chapterStartTime(long long id) const override {
        if (!chapter.is_object() || chapter.value("chapter_id", 0LL) != id) return std::nullopt;
        return chapter.value("start_time", 0LL);
    }
    const nlohmann::json& guildChapter(long long id) const override {
        // Static because the method returns a reference, which must outlive the call when no
        // chapter matches.
        static const nlohmann::json none;
        return chapter.is_object() && chapter.value("chapter_id", 0LL) == id ? chapter : none;
    }
    bool hasCampaignList() const override { return copies; }
    void loadGuildMapDetail(const nlohmann::json&, LoadCallback) override {}
    void setPrepareTime(long long, long long, long long) override {}
    nlohmann::json takeCopyDetail(long long, const nlohmann::json&) override { return {}; }
    std::optional<long long> getPrepareTime(long long) const override { return std::nullopt; }
    void loadChapterDamageRank(const nlohmann::json&, LoadCallback) override {}
    const nlohmann::json& getChapterDamageRankList() const override {
        static const nlohmann::json none;
        return none;
    }
    double updateChapterList(const nlohmann::json&, const nlohmann::json&) override { return 0; }
};

TEST_F(ShopAgainstServerTest, ATeamShopOpensForAnOpenChapterTheMemberJoinedBeforeItStarted) {
    // Shop 8 belongs to chapter 7.
    auto guild = std::make_shared<TeamShopGuild>();
    // The test keeps its own pointer, so the loop can change this guild in place between events.
    setModelAccess(ModelType::SELF_GUILD, guild);
    struct Case {
        const char* what;
        long long joined;
        long long isOpen;
        bool copies;
        bool in;
    };
    // Only the first case meets every condition; each of the others breaks one of them. Joining
    // has to come strictly before the start: 999 against 1000 is in, 1000 against 1000 is out.
    const Case cases[] = {
        {"joined a second before the start", 999, 1, true, true},
        {"joined at the start", 1000, 1, true, false},
        {"the chapter shut", 999, 0, true, false},
        {"the guild's copies not loaded", 999, 1, false, false},
    };
    for (const Case& c : cases) {
        guild->joinTime = c.joined;
        guild->copies = c.copies;
        guild->chapter = {{"chapter_id", 7}, {"is_open", c.isOpen}, {"start_time", 1000}};
        // The guild must be set up before this event, since the list is sorted into ordinary and
        // team shops when it arrives. Shop 2 is there to show that the ordinary shops don't depend
        // on the guild.
        dispatch(event::LOAD_SHOP_LIST, {{"list", {TEAM_SHOP, 2}}});
        EXPECT_EQ(shop->getOpenList(), std::vector<int>{2}) << c.what;
        EXPECT_EQ(shop->getGuildOpenList(), c.in ? std::vector<int>{TEAM_SHOP} : std::vector<int>{})
            << c.what;
    }
    clearModelAccess();
}

TEST_F(ShopAgainstServerTest, APurchaseIsBookedFromTheAnswerOnBothSides) {
    reachTheShop();
    ASSERT_EQ(load(NORMAL), error::OK);
    // A handle on the model's own list, not a copy: the change made to it below is seen by the
    // model, and the isbuy the model sets is seen here.
    Shop::Products products = shop->products(NORMAL);
    ASSERT_EQ(products->size(), 6u);
    EXPECT_TRUE(shop->isLoaded(NORMAL));
    EXPECT_EQ(*products, storeStock(NORMAL));

    // A copy, so it keeps the real item id after the record in the list is given another one.
    const nlohmann::json product = products->at(0);
    const long long item = product["item_id"], num = product["item_num"], price = product["sell_price"];
    const long long held = bag(item);
    // Products are paid in crystals or mana; a sell_type of 2 means crystals.
    const char* field = product["sell_type"] == 2 ? "crystal" : "mana";
    const long long before = stored(field);
    // The record is shown under another item when its own is missing; the purchase still books
    // what the server gave.
    (*products)[0]["item_id"] = 40001003;
    const long long stand = bag(40001003);

    ASSERT_EQ(run([&](LoadCallback cb) {
                  shop->buy({{"shop_type", NORMAL}, {"index", product["index"]}}, cb);
              }),
              error::OK);
    EXPECT_EQ((*products)[0]["isbuy"], 1);
    EXPECT_EQ(storeStock(NORMAL)[0]["isbuy"], 1);
    EXPECT_EQ(stored(field), before - price);
    EXPECT_EQ(bag(item), held + num);
    if (item != 40001003) {
        EXPECT_EQ(bag(40001003), stand);
    }
    expectInStep();

    // The same product a second time is refused, and its event changes nothing.
    const long long after = stored(field);
    EXPECT_EQ(run([&](LoadCallback cb) {
                  shop->buy({{"shop_type", NORMAL}, {"index", product["index"]}}, cb);
              }),
              error::ERROR);
    // Two requests arrived, so the second purchase was refused by the server and not held back by
    // the client.
    EXPECT_EQ(host.server().received(mid::BUY_SHOP), 2);
    EXPECT_EQ(stored(field), after);
    EXPECT_EQ(bag(item), held + num);
    expectInStep();
}

// A server that answers with the shop and the index alone: the product's own goods reach the bag.
TEST_F(ShopAgainstServerTest, AnAnswerWithoutAwardsBooksTheProductsOwnGoods) {
    reachTheShop();
    ASSERT_EQ(load(NORMAL), error::OK);
    Shop::Products products = shop->products(NORMAL);
    ASSERT_FALSE(products->empty());
    const nlohmann::json first = products->at(0);
    const long long item = first["item_id"], num = first["item_num"];
    const long long held = bag(item);
    // Only the client hears of this purchase. The store's bag doesn't grow, so the two sides are
    // not compared afterwards.
    dispatch(event::BUY_SHOP, {{"shop_type", NORMAL}, {"index", first["index"]}});
    EXPECT_EQ((*products)[0]["isbuy"], 1);
    EXPECT_EQ(bag(item), held + num);
}

TEST_F(ShopAgainstServerTest, ARefusedPurchaseChangesNothingThoughItsEventCame) {
    reachTheShop();
    ASSERT_EQ(load(NORMAL), error::OK);
    // Both currencies are emptied because the stock decides which one the first product costs.
    setAmount("mana", 0);
    setAmount("crystal", 0);
    int events = 0;
    Subscription heard{client->dispatcher, event::BUY_SHOP, [&](Event&) { ++events; }};
    const nlohmann::json before = *shop->products(NORMAL);
    const std::map<long long, long long> bagBefore = clientBag();
    const nlohmann::json answer = send(mid::BUY_SHOP, {{"shop_type", NORMAL}, {"index", before[0]["index"]}});
    // Which code comes depends on the product's currency; 20014 is the one for too few crystals,
    // as the refresh test below also expects.
    EXPECT_TRUE(answer.value("error_code", 0) == 20015 || answer.value("error_code", 0) == 20014) << answer;
    EXPECT_EQ(events, 1);
    EXPECT_EQ(*shop->products(NORMAL), before);
    EXPECT_EQ(clientBag(), bagBefore);
    EXPECT_EQ(storeStock(NORMAL), before);

    struct Case {
        const char* what;
        nlohmann::json params;
        long long code;
    };
    const Case cases[] = {
        {"an index the shop lacks", {{"shop_type", NORMAL}, {"index", 99}}, 20002},
        {"a team shop", {{"shop_type", TEAM_SHOP}, {"index", 1}}, 31006},
        {"a shop the table lacks", {{"shop_type", 99}, {"index", 1}}, 20002},
    };
    for (const Case& c : cases)
        EXPECT_EQ(send(mid::BUY_SHOP, c.params).value("error_code", 0LL), c.code) << c.what;
    EXPECT_EQ(*shop->products(NORMAL), before);
}

// Events come for refusals too; one that carries a shop's fields still changes nothing.
TEST_F(ShopAgainstServerTest, RefusedAnswersCarryingShopFieldsChangeNothing) {
    reachTheShop();
    ASSERT_EQ(load(NORMAL), error::OK);
    const nlohmann::json products = *shop->products(NORMAL);
    const std::map<long long, long long> held = clientBag();
    const nlohmann::json refusal = {{"error_code", 20015}, {"error_msg", ""}};
    nlohmann::json bought = refusal;
    // Everything a successful purchase would carry, so error_code is all that tells the model not
    // to book it.
    bought.update({{"shop_type", NORMAL},
                   {"index", products[0]["index"]},
                   {"awards", {{{"table_id", products[0]["item_id"]}, {"item_num", 1}}}}});
    dispatch(event::BUY_SHOP, bought);
    nlohmann::json info = refusal;
    // Each value differs from what the loaded shop holds: 7 refreshes against 0, shut against
    // open, no items against some. Taking over any one of them would fail a check below.
    info.update(
        {{"shop_type", NORMAL}, {"refresh_times", 7}, {"is_open", 0}, {"items", nlohmann::json::array()}});
    dispatch(event::REFRESH_SHOP, info);
    dispatch(event::LOAD_SHOP, info);
    EXPECT_EQ(*shop->products(NORMAL), products);
    EXPECT_EQ(clientBag(), held);
    EXPECT_EQ(shop->refreshTimes(NORMAL), 0);
    EXPECT_TRUE(shop->isOpen(NORMAL));
    EXPECT_TRUE(shop->isLoaded(NORMAL));
}

TEST_F(ShopAgainstServerTest, AStoneProductTakesItsStonesFromBothBags) {
    reachTheShop();
    ASSERT_EQ(load(NORMAL), error::OK);
    constexpr long long STONE = 50001008;
    plant(STONE, 5);
    nlohmann::json stock = storeStock(NORMAL);
    // With a stone_id the price is counted in that stone: 5 planted less a price of 3 leaves 2,
    // and neither mana nor crystals move.
    stock[1]["stone_id"] = STONE;
    stock[1]["sell_price"] = 3;
    auto st = host.server().store().prepare(
        "UPDATE shop_stock SET items = ? WHERE player_id = ? AND shop_type = ?");
    // The whole product list is written back as text, so the stock must come from the store first
    // or the other products would be lost.
    st.bind(1, stock.dump()).bind(2, self->playerID.value_or(0)).bind(3, NORMAL);
    st.run();
    reachTheShop();
    // Loaded a second time because the client still holds the list from before the edit.
    ASSERT_EQ(load(NORMAL), error::OK);
    reloadBag();
    const long long mana = stored("mana"), crystal = stored("crystal");
    ASSERT_EQ(run([&](LoadCallback cb) {
                  shop->buy({{"shop_type", NORMAL}, {"index", stock[1]["index"]}}, cb);
              }),
              error::OK);
    EXPECT_EQ(bag(STONE), 2);
    EXPECT_EQ(stored("mana"), mana);
    EXPECT_EQ(stored("crystal"), crystal);
    expectInStep();

    // Too few stones: refused as too few items.
    stock = storeStock(NORMAL);
    stock[2]["stone_id"] = STONE;
    // Two stones are left, one short of this price. The client needn't load the edited list, since
    // the request is sent directly.
    stock[2]["sell_price"] = 3;
    auto up = host.server().store().prepare(
        "UPDATE shop_stock SET items = ? WHERE player_id = ? AND shop_type = ?");
    up.bind(1, stock.dump()).bind(2, self->playerID.value_or(0)).bind(3, NORMAL);
    up.run();
    EXPECT_EQ(
        send(mid::BUY_SHOP, {{"shop_type", NORMAL}, {"index", stock[2]["index"]}}).value("error_code", 0LL),
        20016);
    EXPECT_EQ(bag(STONE), 2);
}

TEST_F(ShopAgainstServerTest, ARefreshCostsTheTablePriceAndAnotherPriceIsRefused) {
    reachTheShop();
    ASSERT_EQ(load(NORMAL), error::OK);
    const RefreshCostTable& costs = *shippedAppTables().refreshCost;
    // shopCost takes the number of the refresh, counted from 1, so the first refresh of the day is
    // priced by 1 and not by 0.
    const long long first = static_cast<long long>(costs.shopCost(1));
    const long long second = static_cast<long long>(costs.shopCost(2));
    ASSERT_GT(first, 0);
    const nlohmann::json oldStock = *shop->products(NORMAL);
    const long long crystal = stored("crystal");

    // A price the player never saw: refused, the shop as it was.
    EXPECT_EQ(run([&](LoadCallback cb) {
                  shop->refreshShop({{"shop_type", NORMAL}, {"cost", first + 1}}, cb);
              }),
              error::ERROR);
    EXPECT_EQ(stored("crystal"), crystal);
    EXPECT_EQ(shop->refreshTimes(NORMAL), 0);
    EXPECT_EQ(*shop->products(NORMAL), oldStock);

    ASSERT_EQ(run([&](LoadCallback cb) {
                  shop->refreshShop({{"shop_type", NORMAL}, {"cost", first}}, cb);
              }),
              error::OK);
    EXPECT_EQ(stored("crystal"), crystal - first);
    EXPECT_EQ(shop->refreshTimes(NORMAL), 1);
    EXPECT_EQ(storeRefreshes(NORMAL), 1);
    EXPECT_EQ(*shop->products(NORMAL), storeStock(NORMAL));
    expectInStep();

    // The second is priced by the next row; too few crystals is refused and nothing moves.
    setAmount("crystal", second - 1);
    EXPECT_EQ(send(mid::REFRESH_SHOP, {{"shop_type", NORMAL}, {"cost", second}}).value("error_code", 0LL),
              20014);
    EXPECT_EQ(shop->refreshTimes(NORMAL), 1);
    EXPECT_EQ(storeRefreshes(NORMAL), 1);

    // The count starts again on the next game day.
    host.clock().advance(24 * 3600);
    reachTheShop();
    ASSERT_EQ(load(NORMAL), error::OK);
    EXPECT_EQ(shop->refreshTimes(NORMAL), 0);
}

TEST_F(ShopAgainstServerTest, NoonBringsNewStockAndReopensTheBlackMarket) {
    reachTheShop();
    ASSERT_EQ(load(NORMAL), error::OK);
    ASSERT_TRUE(shop->isOpen(BLACK_MARKET));
    // A copy of the morning's stock. The purchase that follows marks a product as sold, so the
    // unsold products found after noon must come from new stock.
    const nlohmann::json morning = *shop->products(NORMAL);
    ASSERT_EQ(run([&](LoadCallback cb) {
                  shop->buy({{"shop_type", NORMAL}, {"index", morning[0]["index"]}}, cb);
              }),
              error::OK);

    // 08:00 to 12:00:01 at UTC+8.
    host.clock().advance(4 * 3600 + 1);
    // Counted before the event, so that the one list request it sets off can be told from earlier
    // ones.
    int lists = host.server().received(mid::LOAD_SHOP_LIST);
    dispatch(event::UPDATE_SHOP_ONTIME, nullptr);
    // Both shops are shut as soon as the event is handled, before any answer. The black market
    // opens again only when the new list arrives, which is what the pumping waits for.
    EXPECT_FALSE(shop->isOpen(NORMAL));
    EXPECT_FALSE(shop->isOpen(BLACK_MARKET));
    ASSERT_TRUE(client->pumpUntil([&] { return shop->isOpen(BLACK_MARKET); }));
    EXPECT_EQ(host.server().received(mid::LOAD_SHOP_LIST), lists + 1);

    reachTheShop();
    ASSERT_EQ(load(NORMAL), error::OK);
    for (const auto& product : *shop->products(NORMAL)) EXPECT_EQ(product["isbuy"], 0);
    EXPECT_EQ(*shop->products(NORMAL), storeStock(NORMAL));
}

TEST_F(ShopAgainstServerTest, ShopsTheServerDoesNotRunAreRefusedAsBadRequests) {
    // The message id is printed on failure, as it is all that tells these requests apart.
    for (int m : {mid::CLOSE_SHOP, mid::BUY_EXCLUSIVE_SHOP, mid::LOAD_MAGIC_SHOP, mid::SHOP_MAGIC_BUY,
                  mid::SHOP_MAGIC_REFRESH, mid::SHOP_MAGIC_UNLOCK, mid::LOAD_MARKET, mid::MARKET_BUY})
        EXPECT_EQ(send(m, nlohmann::json::object()).value("error_code", 0LL), 20002) << m;
}

}  // namespace
}  // namespace ozu::test
