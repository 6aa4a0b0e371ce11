// Enchanting's prices at their exact edge: the mana of the points a slot keeps and the crystals of the
// quick enchant. Exactly enough is taken and leaves the client where the store is; one short is refused
// with the message table's code and changes neither side.
#include <gtest/gtest.h>

#include "app/enchant/models/enchant_workshop.h"
#include "app/model/dev_player_fixture.h"
#include "devserver/dev_call.h"

namespace ozu::test {
namespace {

// Hero 10001001 at colour 4 wears equipment in slot 1 whose stars need 100|200|300|400|500 points
// (1500 in all) at 10 mana a point; the material gives 10 points a unit.
constexpr long long EDGE_HERO_TABLE = 10001001;
constexpr long long EDGE_MATERIAL = 40001015;
constexpr long long EDGE_MANA_PER_POINT = 10;
constexpr long long EDGE_QUICK_PRICE = 20;

class EnchantPriceEdgeTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        if (HasFatalFailure()) return;
        hero = self->getHeroByTableID(EDGE_HERO_TABLE)->getHeroID();
        workshop =
            std::make_unique<EnchantWorkshop>(*client->backend, *client->models, shippedAppTables(), nullptr);
    }
    nlohmann::json heroInStore() {
        auto st =
            host.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, hero);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    long long materialInStore() {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, EDGE_MATERIAL);
        return st.step() ? st.integer(0) : 0;
    }
    long long amountInStore(const char* key) {
        return dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0))->get(key);
    }
    // Slot 1 worn with these points, the amounts and the material in the store, and the client
    // logged in again so that it starts from them.
    void prepare(long long points, long long stars, long long mana, long long crystal, long long units) {
        nlohmann::json r = heroInStore();
        r["color"] = 4;
        r["equips"] = {1, 0, 0, 0, 0, 0};
        r["fumos"] = {points, 0, 0, 0, 0, 0};
        r["fumo_levels"] = {stars, 0, 0, 0, 0, 0};
        auto st = host.server().store().prepare(
            "UPDATE heroes SET record = ? WHERE player_id = ? AND partner_id = ?");
        st.bind(1, r.dump()).bind(2, self->playerID.value_or(0)).bind(3, hero);
        st.run();
        setAmount("mana", mana);
        setAmount("crystal", crystal);
        plant(EDGE_MATERIAL, units);
        ASSERT_TRUE(client->login("dev").is_object());
        reloadBag();
    }
    void expectClientEqualsStore() {
        EXPECT_EQ(self->mana, amountInStore("mana"));
        EXPECT_EQ(self->crystal, amountInStore("crystal"));
        EXPECT_EQ(bag(EDGE_MATERIAL), materialInStore());
        const nlohmann::json r = heroInStore();
        EXPECT_EQ(self->getHero(hero)->getMoneng(1), r["fumos"][0].get<double>());
        EXPECT_EQ(self->getHero(hero)->getFumoLevel(1), r["fumo_levels"][0].get<int>());
    }
    bool viaWorkshop(long long units, long long points) {
        std::optional<EnchantWorkshop::Result> out;
        auto done = [&](const EnchantWorkshop::Result& r) { out = r; };
        if (units == 0) {
            workshop->quickEnchant(hero, 1, done);
        } else {
            EnchantSelection s;
            s.reset(static_cast<double>(points), 1500);
            s.add(EDGE_MATERIAL, 10, bag(EDGE_MATERIAL), units);
            workshop->enchant(hero, 1, s, done);
        }
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        return out && out->ok;
    }

    long long hero = 0;
    std::unique_ptr<EnchantWorkshop> workshop;
};

TEST_F(EnchantPriceEdgeTest, ExactlyEnoughIsTakenAndOneShortIsRefusedWithNothingChanged) {
    struct Case {
        const char* what;
        long long points, stars;  // before
        long long units;          // of the material; 0 for the quick enchant
        long long mana, crystal;  // held
        long long code;
        long long pointsAfter;
    };
    // Five units are 50 points, 500 mana; three units take the last 30 points to the top star.
    const long long five = 5 * 10 * EDGE_MANA_PER_POINT;
    const long long lastThirty = 30 * EDGE_MANA_PER_POINT;
    const Case cases[] = {
        {"five units with their mana", 0, 0, 5, five, 0, 0, 50},
        {"five units one mana short", 0, 0, 5, five - 1, 0, dev::code::NOT_ENOUGH_MANA, 0},
        {"the last points to the top star", 1470, 4, 3, lastThirty, 0, 0, 1500},
        {"the last points, one mana short", 1470, 4, 3, lastThirty - 1, 0, dev::code::NOT_ENOUGH_MANA, 1470},
        // The refusal first: the success uses up the day's one quick enchant.
        {"a quick enchant one crystal short", 20, 0, 0, 0, EDGE_QUICK_PRICE - 1,
         dev::code::NOT_ENOUGH_CRYSTAL, 20},
        {"a quick enchant with its crystals", 20, 0, 0, 0, EDGE_QUICK_PRICE, 0, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(c.points, c.stars, c.mana, c.crystal, 5);
        if (c.code == 0) {
            ASSERT_TRUE(viaWorkshop(c.units, c.points));
            EXPECT_EQ(amountInStore("mana"), 0);
            EXPECT_EQ(amountInStore("crystal"), 0);
            EXPECT_EQ(materialInStore(), 5 - c.units);
        } else {
            const nlohmann::json answer =
                c.units == 0
                    ? send(mid::DAILY_CONSUNME, {{"partner_id", hero}, {"equip_index", 1}, {"consume_id", 2}})
                    : send(mid::FUMO, {{"partner_id", hero},
                                       {"equip_index", 1},
                                       {"materials", {{std::to_string(EDGE_MATERIAL), c.units}}}});
            EXPECT_EQ(answer.value("error_code", 0LL), c.code) << answer.dump();
            EXPECT_EQ(answer.value("error_msg", "-"), "");
            EXPECT_EQ(amountInStore("mana"), c.mana);
            EXPECT_EQ(amountInStore("crystal"), c.crystal);
            EXPECT_EQ(materialInStore(), 5);
        }
        EXPECT_EQ(heroInStore()["fumos"][0], c.pointsAfter);
        expectClientEqualsStore();
    }
}

}  // namespace
}  // namespace ozu::test
