// The player's item requests against the development server: what the server takes, the bag and
// the amounts follow; what it refuses changes neither.
#include <gtest/gtest.h>

#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "dev_player_fixture.h"
#include "devserver/dev_store.h"

namespace ozu::test {
namespace {

// Seeded in the veteran's bag: 20 of this experience item (sold for 50 mana each).
constexpr long long EXP_ITEM = 40001001;
// An energy item and a reel made of ten fragments.
constexpr long long ENERGY_ITEM = 40001013;
constexpr long long REEL = 30001001;
constexpr long long FRAGMENT = 70001001;

// SetUp stops at a player without a backpack, so the tests use getBackpack() without checking it.
// A fatal failure in SetUp also keeps the test body from running.
class ItemsAgainstServerTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        ASSERT_TRUE(self->getBackpack());
    }
    // Sends a request through the model and waits for its answer; true when the callback ran.
    bool run(const std::function<void(std::function<void()>)>& send, int mid) {
        // The count is taken before sending, so a test may send the same kind of request several
        // times and each call still checks for exactly one more.
        int before = host.server().received(mid);
        bool called = false;
        send([&] { called = true; });
        // The wait ends when no request is live, not when the callback runs, because a refused
        // request here never runs its callback.
        EXPECT_TRUE(client->pumpUntil([&] { return client->backend->liveRequests() == 0; }));
        EXPECT_EQ(host.server().received(mid), before + 1);
        return called;
    }
};

TEST_F(ItemsAgainstServerTest, TheLoginAnswerFillsTheBag) {
    EXPECT_TRUE(self->backpackLoaded_);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(EXP_ITEM), 20);
    // The bag is loaded already, so this call has nothing to fetch. Zero also shows that the
    // twenty items checked above came without a LOAD_BACKPACK request.
    self->loadBackpack();
    EXPECT_EQ(host.server().received(mid::LOAD_BACKPACK), 0);
}

TEST_F(ItemsAgainstServerTest, SellingAddsTheItemsManaAndARefusedSaleChangesNothing) {
    long long mana = self->mana;
    // The price comes from the shipped table, so the expected mana follows the table when it
    // changes.
    long long price = static_cast<long long>(*shippedAppTables().item->mana(EXP_ITEM));
    EXPECT_TRUE(run(
        [&](auto cb) {
            self->sellItem({{"item_id", EXP_ITEM}, {"item_num", 3}}, cb);
        },
        mid::SELL_ITEM));
    // 20 seeded less 3 sold leaves 17.
    EXPECT_EQ(self->getBackpack()->getItemNumByID(EXP_ITEM), 17);
    EXPECT_EQ(self->mana, mana + 3 * price);

    // More than the stack holds: refused, the bag and the mana stay, the callback does not run.
    EXPECT_FALSE(run(
        [&](auto cb) {
            // 18 is one more than the 17 left, the smallest amount that has to be refused.
            self->sellItem({{"item_id", EXP_ITEM}, {"item_num", 18}}, cb);
        },
        mid::SELL_ITEM));
    EXPECT_EQ(self->getBackpack()->getItemNumByID(EXP_ITEM), 17);
    EXPECT_EQ(self->mana, mana + 3 * price);
    // An untouched client bag does not prove an untouched server bag, so the count is read again
    // after a reload.
    reloadBag();
    EXPECT_EQ(self->getBackpack()->getItemNumByID(EXP_ITEM), 17);

    // Several at once: all or nothing.
    nlohmann::json items = {{{"item_id", EXP_ITEM}, {"item_num", 2}},
                            {{"item_id", 40001002}, {"item_num", 99}}};
    // The first entry could be sold alone, 2 of 17, but the second asks for 99 of 10. The 17 after
    // the reload shows that the good entry was not sold either.
    EXPECT_FALSE(run([&](auto cb) { self->sellItems({{"items", items}}, cb); }, mid::SELL_ITEMS));
    reloadBag();
    EXPECT_EQ(self->getBackpack()->getItemNumByID(EXP_ITEM), 17);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(40001002), 10);
}

TEST_F(ItemsAgainstServerTest, ComposingTakesTheRecipeAndItsManaForEachOneMade) {
    // 35 fragments cover three reels at ten each and leave 5, too few for a fourth.
    plant(FRAGMENT, 35);
    reloadBag();
    long long mana = self->mana;
    long long cost = static_cast<long long>(*shippedAppTables().item->composeMana(REEL));
    EXPECT_TRUE(run(
        [&](auto cb) {
            self->makeItem({{"item_id", REEL}, {"item_num", 3}}, cb);
        },
        mid::COMPOSE_ITEM));
    EXPECT_EQ(self->getBackpack()->getItemNumByID(REEL), 3);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(FRAGMENT), 5);
    // The mana cost is for each reel, so three reels cost three times the table's amount.
    EXPECT_EQ(self->mana, mana - 3 * cost);
    // One more needs ten fragments.
    EXPECT_FALSE(run([&](auto cb) { self->makeItem({{"item_id", REEL}}, cb); }, mid::COMPOSE_ITEM));
    // Reloading makes the two counts below the server's, not just what the client kept after the
    // refusal.
    reloadBag();
    EXPECT_EQ(self->getBackpack()->getItemNumByID(REEL), 3);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(FRAGMENT), 5);
}

TEST_F(ItemsAgainstServerTest, EnergyItemsStopAtTheEnergyLimit) {
    plant(ENERGY_ITEM, 10);
    reloadBag();
    long long energy = self->getEnergy();
    long long gain = static_cast<long long>(*shippedAppTables().item->energy(ENERGY_ITEM));
    EXPECT_TRUE(run(
        [&](auto cb) {
            self->useEnergyItem({{"item_id", ENERGY_ITEM}, {"item_num", 1}}, cb);
        },
        mid::USE_ENERGY_ITEM));
    EXPECT_EQ(self->getEnergy(), energy + gain);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(ENERGY_ITEM), 9);
    // Nine more would pass the limit of the misc table.
    EXPECT_FALSE(run(
        [&](auto cb) {
            // Nine is exactly what is left in the bag, so the refusal comes from the energy limit
            // and not from a lack of items.
            self->useEnergyItem({{"item_id", ENERGY_ITEM}, {"item_num", 9}}, cb);
        },
        mid::USE_ENERGY_ITEM));
    EXPECT_EQ(self->getEnergy(), energy + gain);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(ENERGY_ITEM), 9);
}

TEST_F(ItemsAgainstServerTest, ExperienceItemsFeedOwnHeroesOnly) {
    std::optional<error> first, second;
    long long hero = self->heros_->front()->getHeroID();
    // This callback takes an error and also runs on a refusal, so the test waits for the callback
    // itself. The outcome is read from the bag: 20 less 2 is 18.
    self->addPartnerExps({{"items", {{{"item_id", EXP_ITEM}, {"item_num", 2}}}}, {"partner_id", hero}},
                         [&](error e, const nlohmann::json&, const nlohmann::json&) { first = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return first.has_value(); }));
    EXPECT_EQ(self->getBackpack()->getItemNumByID(EXP_ITEM), 18);
    // No hero of the player has this id, so the one item offered must stay in the bag.
    self->addPartnerExp({{"item_id", EXP_ITEM}, {"item_num", 1}, {"partner_id", 999999}},
                        [&](error e, const nlohmann::json&, const nlohmann::json&) { second = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return second.has_value(); }));
    EXPECT_EQ(self->getBackpack()->getItemNumByID(EXP_ITEM), 18);
}

TEST_F(ItemsAgainstServerTest, TheSortChoiceIsKeptWhereTheServerKeepsIt) {
    self->saveFilterType(3);
    self->saveFilterType(99);
    ASSERT_TRUE(client->pumpUntil([&] { return client->backend->liveRequests() == 0; }));
    EXPECT_EQ(self->backpack_sort_type, 3) << "a choice out of range is refused";
    // The client's copy is cleared first, so the 3 after the reload can come only from the server.
    self->backpack_sort_type = 0;
    reloadBag();
    EXPECT_EQ(self->backpack_sort_type, 3);
}

TEST_F(ItemsAgainstServerTest, CollectionsLoadOnce) {
    std::optional<error> done;
    self->loadCollectedHeros([&](error e) { done = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
    EXPECT_EQ(self->getCollectedHeroNum(), 5);
    done.reset();
    self->loadCollectedHeros([&](error e) { done = e; });
    // Nothing is pumped between the call and this check: once loaded, the collection must call
    // back at once, and the request count stays at one.
    EXPECT_EQ(done, error::OK);
    EXPECT_EQ(host.server().received(mid::LOAD_COLLECTED_HEROS), 1);
}

}  // namespace
}  // namespace ozu::test
