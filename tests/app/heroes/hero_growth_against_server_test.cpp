// Feeding experience items and composing equipment against the development server: after each
// request the client's bag, mana and hero level and experience are what the store holds.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/heroes/models/hero_feeding.h"
#include "app/model/dev_player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/partner_exp_table.h"
#include "devserver/dev_player.h"

namespace ozu::test {
namespace {

constexpr long long GROWTH_POTION = 40001001;  // 100 experience
// A two-deep compose tree: the target takes B and A, A takes C, C takes ten of D.
constexpr long long TARGET = 20001019;
constexpr long long PART_A = 20001001;
constexpr long long PART_B = 30001019;
constexpr long long PART_C = 30001001;
constexpr long long PART_D = 70001001;

// Each test acts through the client's model and then checks the result against the development
// server's store, which the helpers read directly, so a wrong value on the client cannot confirm
// itself.
class HeroGrowthTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        hero = self->getHeros()->front();
    }
    // Spent rows with num 0 are left out, so an item missing from the map means none held.
    std::map<long long, long long> storeBag() {
        std::map<long long, long long> out;
        auto st =
            host.server().store().prepare("SELECT item_id, num FROM items WHERE player_id = ? AND num > 0");
        st.bind(1, self->playerID.value_or(0));
        while (st.step()) out[st.integer(0)] = st.integer(1);
        return out;
    }
    // Yields a null JSON when the hero has no row. Reading a field of that with value() throws, so
    // a missing hero fails the test.
    nlohmann::json storeHero() {
        auto st =
            host.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, hero->getHeroID());
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    // Writes level and experience to both the store and the client's hero, so the two start out
    // equal.
    void setStoreHeroExp(long long lev, long long exp) {
        auto st = host.server().store().prepare(
            "UPDATE heroes SET record = json_set(record, '$.lev', ?, '$.exp', ?) WHERE partner_id = ?");
        st.bind(1, lev).bind(2, exp).bind(3, hero->getHeroID());
        st.run();
        hero->populate({{"lev", lev}, {"exp", exp}});
    }
    long long storeMana() {
        return dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0))->get("mana");
    }
    // An empty result means the callback never ran, which matches neither true nor false in the
    // callers' checks. With undo the gain is 0, because the caller has already added the
    // experience to the hero; without it, three potions of 100 pass a gain of 300.
    std::optional<bool> feed(long long item, long long num, std::optional<HeroGrowth> undo = std::nullopt) {
        std::optional<bool> result;
        // As the level-up window sends: the gain is added once the server took the items.
        const long long gain = num * static_cast<long long>(shippedAppTables().item->exp(item).value_or(0));
        feedHero(*self, hero, {{item, num}},
                 {.undo = undo,
                  .gain = undo ? 0 : gain,
                  .cap = self->heroLevelCap(),
                  .levels = shippedAppTables().partnerExp.get()},
                 [&](bool ok) { result = ok; });
        client->pumpUntil([&] { return result.has_value(); });
        return result;
    }
    bool compose(long long item) {
        bool done = false;
        self->makeItem({{"item_id", item}}, [&] { done = true; });
        // Also stops once no request is live, so a compose whose callback does not run returns
        // false.
        client->pumpUntil([&] { return done || client->backend->liveRequests() == 0; });
        return done;
    }
    // Experience is a running total: level 2 starts at completed(1), and a hero at the cap with
    // completed(cap) is full.
    long long completed(long long level) {
        return static_cast<long long>(shippedAppTables().partnerExp->totalExp(level));
    }
    void expectParity(const std::string& what) {
        SCOPED_TRACE(what);
        std::map<long long, long long> server = storeBag();
        // This direction finds items the client lacks or miscounts.
        for (const auto& [item, num] : server) EXPECT_EQ(bag(item), num) << "item " << item;
        // The other direction finds items only the client holds: operator[] gives 0 for an id the
        // store lacks, which then differs from the entry's count.
        for (const auto& entry : self->getBackpack()->getItems())
            EXPECT_EQ(server[entry->itemID], entry->itemNum) << "item " << entry->itemID;
        EXPECT_EQ(self->mana, storeMana());
        const nlohmann::json record = storeHero();
        EXPECT_EQ(hero->getLevel(), record.value("lev", -1));
        EXPECT_EQ(hero->getExp(), record.value("exp", -1));
    }

    HeroPtr hero;
};

TEST_F(HeroGrowthTest, ClientAndStoreAgreeAfterFeedingComposingAndARefusal) {
    const int cap = self->heroLevelCap();
    ASSERT_GT(cap, 2);
    plant(GROWTH_POTION, 10);
    plant(PART_B, 1);
    plant(PART_D, 10);
    reloadBag();
    setStoreHeroExp(1, 0);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // The cases share one bag and one hero and run in this order: three of the ten potions go
    // first, leaving 7 for the refusal at the end.
    const Case cases[] = {
        {"three potions",
         [&] {
             EXPECT_EQ(feed(GROWTH_POTION, 3), true);
             EXPECT_EQ(bag(GROWTH_POTION), 7);
             EXPECT_GT(hero->getLevel(), 1);
         }},
        {"a chain made from the bottom up",
         [&] {
             // Each step makes the ingredient of the next: ten D become C, C becomes A, and A with
             // the planted B becomes the target.
             EXPECT_TRUE(compose(PART_C));
             EXPECT_TRUE(compose(PART_A));
             EXPECT_TRUE(compose(TARGET));
             EXPECT_EQ(bag(TARGET), 1);
             EXPECT_EQ(bag(PART_D), 0);
         }},
        {"a hero at the cap spends nothing",
         [&] {
             setStoreHeroExp(cap, completed(cap));
             const long long before = bag(GROWTH_POTION);
             // The bare request shows the server's own refusal; the feed after it checks that the
             // client reports the same and keeps its bag.
             const nlohmann::json answer =
                 send(mid::USE_EXP_ITEMS, {{"items", {{{"item_id", GROWTH_POTION}, {"item_num", 1}}}},
                                           {"partner_id", hero->getHeroID()}});
             EXPECT_EQ(answer.value("error_code", 0LL), 30011);
             EXPECT_EQ(feed(GROWTH_POTION, 1), false);
             EXPECT_EQ(bag(GROWTH_POTION), before);
         }},
    };
    for (const Case& c : cases) {
        c.act();
        // Comparing after every case ties a difference to the step that caused it.
        expectParity(c.what);
    }
}

TEST_F(HeroGrowthTest, ARefusedFeedingPutsTheShownGrowthBack) {
    setStoreHeroExp(2, completed(1));
    // The client believes in potions the store does not hold: the server refuses them.
    plant(GROWTH_POTION, 0);
    // Cleared first, so the client's count is exactly the 5 added next.
    self->getBackpack()->setItemNumByID(GROWTH_POTION, 0);
    self->getBackpack()->addItem(BagEntry::of(GROWTH_POTION, 5));
    // Must be taken before addExp, since it is what the refusal restores.
    const HeroGrowth before = HeroGrowth::of(*hero);
    // Shows the gain of five potions, 5 x 100, before the server has answered.
    hero->addExp(500, self->heroLevelCap(), *shippedAppTables().partnerExp);
    // Without a visible gain, the checks below would pass even if nothing were put back.
    ASSERT_GT(hero->getExp(), before.exp);
    EXPECT_EQ(feed(GROWTH_POTION, 5, before), false);
    EXPECT_EQ(hero->getLevel(), before.lev);
    EXPECT_EQ(hero->getExp(), before.exp);
    EXPECT_EQ(bag(GROWTH_POTION), 5) << "a refusal takes nothing from the bag";
}

}  // namespace
}  // namespace ozu::test
