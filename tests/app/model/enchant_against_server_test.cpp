// Enchanting against the development server: an enchant, one that overflows the last star and a
// quick enchant leave the client's bag, mana, crystals and hero where the store has them; refused
// requests change nothing.
#include <gtest/gtest.h>

#include "app/enchant/models/enchant_workshop.h"
#include "app/model/model_manager.h"
#include "dev_player_fixture.h"

namespace ozu::test {
namespace {

// Hero 10001001 at colour 4 wears 20001061 in slot 1: stars of 100|200|300|400|500, 10 mana a point.
constexpr long long ENCHANT_PIECE = 20001061;
constexpr long long ENCHANT_SMALL = 40001015;   // 10 points
constexpr long long ENCHANT_MEDIUM = 40001016;  // 50 points
// The sum of the five star steps. A piece's points run on across its stars, so star 1 is reached
// at 100, star 2 at 300 and star 5 at 1500.
constexpr long long ENCHANT_TOTAL = 1500;

class EnchantTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        // The store keys its hero rows by the hero's own id, so it is looked up once here from the
        // table id.
        hero = self->getHeroByTableID(10001001)->getHeroID();
        workshop =
            std::make_unique<EnchantWorkshop>(*client->backend, *client->models, shippedAppTables(), nullptr);
    }
    // Gives the hero's record as the store holds it now, or a null value if there is no row.
    nlohmann::json storeHero() {
        auto st =
            host.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, hero);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    // Slot 1 worn at colour 4 with these points, and the client told by a fresh hero list.
    void wear(long long points, long long stars) {
        // The stored record is read and changed in place, so that fields not named here survive
        // the write.
        nlohmann::json r = storeHero();
        r["color"] = 4;
        r["equips"] = {1, 0, 0, 0, 0, 0};
        r["fumos"] = {points, 0, 0, 0, 0, 0};
        r["fumo_levels"] = {stars, 0, 0, 0, 0, 0};
        auto st = host.server().store().prepare(
            "UPDATE heroes SET record = ? WHERE player_id = ? AND partner_id = ?");
        st.bind(1, r.dump()).bind(2, self->playerID.value_or(0)).bind(3, hero);
        st.run();
        // The new login makes the client take the changed hero. ASSERT_TRUE leaves only this
        // helper, so a failed login is reported while the calling test runs on.
        ASSERT_TRUE(client->login("dev").is_object());
        reloadBag();
    }
    long long stored(const char* key) {
        return dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0))->get(key);
    }
    // Starts a request and pumps the client until its callback has run. If no answer comes, the
    // wait is reported as a failure and a default Result is returned.
    EnchantWorkshop::Result run(const std::function<void(EnchantWorkshop::Callback)>& request) {
        std::optional<EnchantWorkshop::Result> out;
        request([&](const EnchantWorkshop::Result& r) { out = r; });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        return out.value_or(EnchantWorkshop::Result{});
    }
    // Here stored is the number of points already on the piece and hides the method of that name.
    // The selection needs it, together with the total, to know how much room is left.
    EnchantWorkshop::Result enchant(const std::vector<std::pair<long long, long long>>& units,
                                    long long stored) {
        EnchantSelection s;
        s.reset(static_cast<double>(stored), ENCHANT_TOTAL);
        for (const auto& [id, n] : units) {
            const double points = id == ENCHANT_SMALL ? 10 : id == ENCHANT_MEDIUM ? 50 : 0;
            // The selection is given the client's own count of the item, which can differ from
            // what the store holds.
            s.add(id, points, bag(id), n);
        }
        return run([&](auto cb) { workshop->enchant(hero, 1, s, cb); });
    }
    EnchantWorkshop::Result quick() {
        return run([&](auto cb) { workshop->quickEnchant(hero, 1, cb); });
    }
    void expectParity(const std::string& what) {
        SCOPED_TRACE(what);
        for (long long item : {ENCHANT_SMALL, ENCHANT_MEDIUM}) {
            auto st =
                host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
            st.bind(1, self->playerID.value_or(0)).bind(2, item);
            // An item without a row in the store counts as 0.
            EXPECT_EQ(bag(item), st.step() ? st.integer(0) : 0) << "item " << item;
        }
        EXPECT_EQ(self->mana, stored("mana"));
        EXPECT_EQ(self->crystal, stored("crystal"));
        const nlohmann::json r = storeHero();
        HeroPtr mine = self->getHero(hero);
        for (int slot = 1; slot <= 6; ++slot) {
            // Slots count from 1 and the record's arrays from 0.
            EXPECT_EQ(mine->getMoneng(slot), r["fumos"][slot - 1].get<double>()) << "slot " << slot;
            EXPECT_EQ(mine->getFumoLevel(slot), r["fumo_levels"][slot - 1].get<int>()) << "slot " << slot;
        }
    }

    long long hero = 0;
    std::unique_ptr<EnchantWorkshop> workshop;
};

TEST_F(EnchantTest, EachEnchantKeepsTheClientWithTheStore) {
    struct Case {
        const char* name;
        long long points, stars;  // before
        std::vector<std::pair<long long, long long>> units;
        bool quick;
        long long mana;  // spent
        long long after;
        int star;
    };
    // 5 units of 10 and 1 of 50 make 100 points, which cost 1000 mana at 10 a point and just reach
    // star 1. The quick enchant takes 20 points to 170, costs crystals in place of mana and also
    // passes star 1.
    const std::vector<Case> cases = {
        {"two materials reach star 1", 0, 0, {{ENCHANT_SMALL, 5}, {ENCHANT_MEDIUM, 1}}, false, 1000, 100, 1},
        // 95 of the way to the total of 1500 less five: one unit of 10, five points charged.
        {"the last unit overflows", ENCHANT_TOTAL - 5, 4, {{ENCHANT_SMALL, 1}}, false, 50, ENCHANT_TOTAL, 5},
        {"a quick enchant adds 150", 20, 0, {}, true, 0, 170, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAmount("mana", 100000);
        setAmount("crystal", 100);
        plant(ENCHANT_SMALL, 20);
        plant(ENCHANT_MEDIUM, 3);
        // Comes after the amounts and items are planted, because its login and bag reload are what
        // bring them to the client.
        wear(c.points, c.stars);
        // Read only now, after the client has taken the planted amounts; the differences below are
        // what the request spent.
        const long long mana = self->mana, crystal = self->crystal;
        const EnchantWorkshop::Result r = c.quick ? quick() : enchant(c.units, c.points);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.points, c.after);
        EXPECT_EQ(self->getHero(hero)->getMoneng(1), c.after);
        EXPECT_EQ(self->getHero(hero)->getFumoLevel(1), c.star);
        EXPECT_TRUE(r.newStar);
        EXPECT_EQ(mana - self->mana, c.mana);
        EXPECT_EQ(crystal - self->crystal, c.quick ? 20 : 0);
        expectParity(c.name);
    }
}

// The limit is kept by the server and counted per day of its clock, so the count can be asked for
// again and drops to 0 once the clock has moved a day.
TEST_F(EnchantTest, TheQuickEnchantIsOnceADayAndTheCountComesBack) {
    setAmount("crystal", 100);
    wear(0, 0);
    auto count = [&] {
        std::optional<int> n;
        workshop->loadQuickCount([&](int v) { n = v; });
        EXPECT_TRUE(client->pumpUntil([&] { return n.has_value(); }));
        return n.value_or(-1);
    };
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(quick().ok);
    EXPECT_EQ(count(), 1);
    // One number for each row, parted by a bar: the quick enchant is row 2, the consume_id sent
    // below, so its count stands second.
    EXPECT_EQ(send(mid::DAILY_CONSUNME_LOAD, nlohmann::json::object())["buy_times"], "0|1");
    // Sent without the workshop, so that the code seen is the server's own answer to a second
    // purchase on one day.
    const nlohmann::json again =
        send(mid::DAILY_CONSUNME, {{"partner_id", hero}, {"equip_index", 1}, {"consume_id", 2}});
    EXPECT_EQ(again.value("error_code", 0LL), 20029);
    EXPECT_FALSE(quick().ok);
    expectParity("a second quick enchant");
    EXPECT_EQ(self->getHero(hero)->getMoneng(1), 150);
    // Moves the server's clock forward by 86400 seconds, one whole day.
    host.clock().advance(86400);
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(quick().ok);
}

TEST_F(EnchantTest, AnUnheldMaterialChangesNothing) {
    setAmount("mana", 100000);
    plant(ENCHANT_SMALL, 2);
    wear(0, 0);
    plant(ENCHANT_SMALL, 1);  // the client still thinks two are held
    const long long mana = self->mana;
    // The client's bag still says 2, so the selection can take both units, and the refusal comes
    // from the store, which holds 1.
    EXPECT_FALSE(enchant({{ENCHANT_SMALL, 2}}, 0).ok);
    EXPECT_EQ(self->mana, mana);
    EXPECT_EQ(self->getHero(hero)->getMoneng(1), 0);
    EXPECT_EQ(bag(ENCHANT_SMALL), 2);
    // The client keeps its outdated count of 2 after the refusal, so the bag has to be reloaded
    // before it can match the store.
    reloadBag();
    expectParity("unheld material");
}

// The requests go to the server directly, with values the workshop need not be able to send. Each
// one has a single thing wrong with it, so the code returned names that reason.
TEST_F(EnchantTest, RefusalsNameTheirReason) {
    setAmount("mana", 100000);
    setAmount("crystal", 100);
    plant(ENCHANT_SMALL, 5);
    plant(50001031, 1);  // no enchant points
    wear(0, 0);
    auto fumo = [&](nlohmann::json materials, long long slot = 1) {
        // An accepted request has no error_code and would show here as 0.
        return send(mid::FUMO, {{"partner_id", hero}, {"equip_index", slot}, {"materials", materials}})
            .value("error_code", 0LL);
    };
    auto daily = [&](long long row, long long slot = 1) {
        return send(mid::DAILY_CONSUNME, {{"partner_id", hero}, {"equip_index", slot}, {"consume_id", row}})
            .value("error_code", 0LL);
    };
    EXPECT_EQ(fumo({{std::to_string(ENCHANT_SMALL), 1}}, 2), 30019) << "slot not worn";
    EXPECT_EQ(fumo({{std::to_string(ENCHANT_SMALL), 0}}), 20016) << "no units";
    EXPECT_EQ(fumo({{std::to_string(ENCHANT_SMALL), -3}}), 20016) << "negative units";
    EXPECT_EQ(fumo({{"50001031", 1}}), 20016) << "no points";
    EXPECT_EQ(fumo({{std::to_string(ENCHANT_SMALL), 6}}), 20016) << "more than held";
    EXPECT_EQ(fumo(nlohmann::json::object()), 20016) << "nothing sent";
    EXPECT_EQ(daily(1), 20002) << "the gold row is not sold here";
    EXPECT_EQ(daily(99), 20002) << "unknown row";
    setAmount("mana", 10);
    // One unit of 10 points costs 100 mana, and only 10 are left.
    EXPECT_EQ(fumo({{std::to_string(ENCHANT_SMALL), 1}}), 20015) << "mana short";
    setAmount("crystal", 5);
    // The quick enchant costs 20 crystals, more than the 5 left.
    EXPECT_EQ(daily(2), 20014) << "crystals short";
    // Both amounts are filled up again, so that the refusals at the top star cannot come from a
    // lack of mana or crystals.
    setAmount("crystal", 100);
    setAmount("mana", 100000);
    wear(ENCHANT_TOTAL, 5);
    EXPECT_EQ(fumo({{std::to_string(ENCHANT_SMALL), 1}}), 30020) << "top star";
    EXPECT_EQ(daily(2), 30020) << "top star, quick";
    // The amounts are still those set just above, so the refused requests took nothing.
    EXPECT_EQ(stored("mana"), 100000);
    EXPECT_EQ(stored("crystal"), 100);
    // A piece without stars: colour 3's pieces have none.
    nlohmann::json r = storeHero();
    // The slot stays worn from the call to wear above, and the points go back to 0, so neither an
    // empty slot nor a full piece can be the reason. The client is not told, since only the
    // server's answer is checked.
    r["color"] = 3;
    r["fumos"] = {0, 0, 0, 0, 0, 0};
    auto st =
        host.server().store().prepare("UPDATE heroes SET record = ? WHERE player_id = ? AND partner_id = ?");
    st.bind(1, r.dump()).bind(2, self->playerID.value_or(0)).bind(3, hero);
    st.run();
    EXPECT_EQ(fumo({{std::to_string(ENCHANT_SMALL), 1}}), 30019) << "piece without stars";
}

}  // namespace
}  // namespace ozu::test
