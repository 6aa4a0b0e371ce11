// What a request grants must fit the stack it goes to: with the stack one grant below its cap the
// request is served and the client's bag and amounts follow the store; one more and it is refused
// before anything is paid, the store as it was. Shops, summons, rewards, making an item, a won
// fight's drops and sweeps all keep the rule.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/event_names.h"
#include "app/model/backpack.h"
#include "app/model/dev_player_fixture.h"
#include "app/shop/models/shop.h"
#include "devserver/dev_call.h"
#include "devserver/dev_tables.h"
#include "support/fixed_random.h"

namespace ozu::test::grants_fit {
namespace {

constexpr long long SHOP_STAGE = 200021;
constexpr int NORMAL_SHOP = 1;
// The mana summon's single pull, and the bonus item each of its cards brings.
constexpr long long MANA_SUMMON = 1;
constexpr long long SINGLE_PULL = 2;
constexpr long long SUMMON_BONUS = 50001002;
// A reel made of ten fragments.
constexpr long long REEL = 30001001;
constexpr long long REEL_FRAGMENT = 70001001;
// A box whose first choice is ten fragments of a hero.
constexpr long long SELECT_BOX = 50001121;
constexpr long long BOX_CHOICE = 90032001;
constexpr long long BOX_GIFT = 60001005;
constexpr long long BOX_GIFT_NUM = 10;
// The first stage drops one of these at its first win, certainly; they stack to 99.
constexpr long long FIRST_STAGE = 100001;
constexpr long long FIRST_DROP = 20001002;
constexpr long long DROP_STACK = 99;
// Its sweep brings one of these as its reward and one more among its drops, both certain.
constexpr long long SWEEP_REWARD = 50001001;
constexpr long long SWEEP_REWARD_NUM = 2;

class GrantsFitTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        shop = client->models->load<Shop>(ModelType::SHOP);
        ASSERT_TRUE(shop);
        setAmount("mana", 1000000);
        setAmount("normal_campaign_id", FIRST_STAGE);
        ASSERT_TRUE(client->login("dev").is_object());
        team = teamText();
    }
    // The stack planted on both sides, as a fresh login and bag would show it.
    void plantBoth(long long item, long long num) {
        plant(item, num);
        reloadBag();
    }
    void expectClientAsStore(const std::vector<long long>& items) {
        EXPECT_EQ(self->mana, storedAmount("mana"));
        EXPECT_EQ(self->crystal, storedAmount("crystal"));
        for (long long item : items) EXPECT_EQ(bag(item), storedItem(item)) << "item " << item;
    }
    bool served(const std::function<void(std::function<void(bool)>)>& request) {
        std::optional<bool> ok;
        request([&](bool b) { ok = b; });
        EXPECT_TRUE(client->pumpUntil([&] { return ok.has_value(); }));
        return ok.value_or(false);
    }

    Shop* shop = nullptr;
    std::string team;
};

// One way of granting: the stack it fills, how much one request puts there, and the request the
// client makes, with the request's fields for the refusal.
struct Path {
    const char* what;
    long long item = 0;
    long long num = 0;
    std::function<void()> prepare;
    int mid = 0;
    std::function<nlohmann::json()> fields;
    std::function<bool()> viaClient;
    std::vector<long long> alsoCompared;
};

TEST_F(GrantsFitTest, AGrantThatCannotFitIsRefusedBeforeItIsPaidFor) {
    nlohmann::json product;
    nlohmann::json fightDrops;
    const std::vector<Path> paths = {
        {"a shop's product",
         0,
         0,
         [&] {
             setAmount("normal_campaign_id", SHOP_STAGE);
             // The stock's draws fixed, so every run buys the same product.
             host.server().setRandom(std::make_shared<FixedRandom>(std::deque<double>{0.0}));
             std::optional<error> loaded;
             shop->loadShopInfo({{"shop_type", NORMAL_SHOP}}, [&](error e, const nlohmann::json& a) {
                 loaded = succeeded(e, a) ? e : error::ERROR;
             });
             ASSERT_TRUE(client->pumpUntil([&] { return loaded.has_value(); }));
             ASSERT_EQ(*loaded, error::OK);
             product = shop->products(NORMAL_SHOP)->at(0);
         },
         mid::BUY_SHOP,
         [&] {
             return nlohmann::json{{"shop_type", NORMAL_SHOP}, {"index", product["index"]}};
         },
         [&] {
             return served([&](auto done) {
                 shop->buy({{"shop_type", NORMAL_SHOP}, {"index", product["index"]}},
                           [done](error e, const nlohmann::json& a) { done(succeeded(e, a)); });
             });
         },
         {}},
        {"a summon's bonus",
         SUMMON_BONUS,
         1,
         [] {},
         mid::SUMMON_HERO,
         [] {
             return nlohmann::json{{"summon_type", MANA_SUMMON}, {"summon_index", SINGLE_PULL}};
         },
         [&] {
             return served([&](auto done) {
                 self->summonHero({{"summon_type", MANA_SUMMON}, {"summon_index", SINGLE_PULL}},
                                  [done](error e, const nlohmann::json& a, const nlohmann::json&,
                                         const nlohmann::json&) { done(succeeded(e, a)); });
             });
         },
         {}},
        {"a chosen reward",
         BOX_GIFT,
         BOX_GIFT_NUM,
         [&] { plantBoth(SELECT_BOX, 1); },
         mid::SELECT_BOX_ITEM_AWARD,
         [] {
             return nlohmann::json{{"item_id", SELECT_BOX}, {"gift_id", BOX_CHOICE}, {"num", 1}};
         },
         [&] {
             // As the box's window takes the answer in.
             const nlohmann::json a = send(mid::SELECT_BOX_ITEM_AWARD,
                                           {{"item_id", SELECT_BOX}, {"gift_id", BOX_CHOICE}, {"num", 1}});
             if (!succeeded(error::OK, a)) return false;
             self->handleRewards(a["awards"]);
             self->getBackpack()->removeItem(SELECT_BOX, 1);
             return true;
         },
         {SELECT_BOX}},
        {"a made item",
         REEL,
         1,
         [&] { plantBoth(REEL_FRAGMENT, 10); },
         mid::COMPOSE_ITEM,
         [] {
             return nlohmann::json{{"item_id", REEL}, {"item_num", 1}};
         },
         [&] {
             return served([&](auto done) {
                 self->makeItem(
                     {{"item_id", REEL}, {"item_num", 1}}, [done] { done(true); }, [done] { done(false); });
             });
         },
         {REEL_FRAGMENT}},
        {"a sweep's drop and reward",
         SWEEP_REWARD,
         SWEEP_REWARD_NUM,
         [&] {
             settle();
             auto st = host.server().store().prepare(
                 "INSERT OR REPLACE INTO stages(player_id, campaign_id, star) VALUES(?, ?, 3)");
             st.bind(1, self->playerID.value_or(0)).bind(2, FIRST_STAGE);
             st.run();
             plantBoth(50001013, 1);  // a sweep ticket
         },
         mid::SWEEP_CAMPAIGN,
         [] {
             return nlohmann::json{{"campaign_id", FIRST_STAGE}, {"sweep_num", 1}, {"sweep_type", 1}};
         },
         [&] {
             const nlohmann::json a = send(
                 mid::SWEEP_CAMPAIGN, {{"campaign_id", FIRST_STAGE}, {"sweep_num", 1}, {"sweep_type", 1}});
             if (!succeeded(error::OK, a)) return false;
             self->bookSweep(FIRST_STAGE, 1, a);
             return true;
         },
         {50001013}},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        p.prepare();
        const long long item = p.item > 0 ? p.item : product.value("item_id", 0LL);
        const long long num = p.num > 0 ? p.num : product.value("item_num", 0LL);
        ASSERT_GT(item, 0);
        const auto stack =
            static_cast<long long>(host.server().tables().table("item").number(item, "stack").value_or(0));
        ASSERT_GT(stack, num);
        // One more than the stack can take: refused, nothing paid.
        plantBoth(item, stack - num + 1);
        expectRefused(p.mid, p.fields(), dev::code::BAG_FULL);
        // Exactly what it can take: served, the stack full on both sides.
        plantBoth(item, stack - num);
        EXPECT_TRUE(p.viaClient());
        EXPECT_EQ(storedItem(item), stack);
        std::vector<long long> compared = p.alsoCompared;
        compared.push_back(item);
        settle();
        expectClientAsStore(compared);
    }
}

// A won fight's drops were rolled at its start: a stack they cannot join refuses the start, and a
// stack filled meanwhile refuses the result, which then pays nothing; a stack one below takes them.
TEST_F(GrantsFitTest, AWonFightsDropsFitTheirStacksOrTheFightIsRefused) {
    const nlohmann::json start = {{"campaign_id", FIRST_STAGE}, {"formation", team}};
    const nlohmann::json won = {{"campaign_id", FIRST_STAGE}, {"star", 3}, {"formation", team}};
    plantBoth(FIRST_DROP, DROP_STACK);
    expectRefused(mid::FIGHT, start, dev::code::BAG_FULL);

    plantBoth(FIRST_DROP, DROP_STACK - 1);
    const nlohmann::json opened = send(mid::FIGHT, start);
    ASSERT_TRUE(succeeded(error::OK, opened)) << opened.dump();
    plant(FIRST_DROP, DROP_STACK);
    expectRefused(mid::FIGHT_RESULT, won, dev::code::BAG_FULL);

    plantBoth(FIRST_DROP, DROP_STACK - 1);
    const nlohmann::json answer = send(mid::FIGHT_RESULT, won);
    ASSERT_TRUE(succeeded(error::OK, answer)) << answer.dump();
    // As the battle scene takes a won answer in.
    client->dispatcher.dispatchEvent(Event(event::BATTLE_ENDED, answer));
    std::vector<long long> dropped;
    for (const auto& item : opened["items"]) {
        self->getBackpack()->addItemsByID(item.value("item_id", 0LL), item.value("item_num", 0LL));
        dropped.push_back(item.value("item_id", 0LL));
    }
    EXPECT_EQ(storedItem(FIRST_DROP), DROP_STACK);
    expectClientAsStore(dropped);
    EXPECT_EQ(self->energy.value_or(-1), storedAmount("energy"));
}

}  // namespace
}  // namespace ozu::test::grants_fit
