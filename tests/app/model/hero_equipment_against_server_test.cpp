// Wearing, advancing, evolving and fragment summons against the development server: after each
// request the client's bag, mana and hero are what the store holds, without loading them again.
#include <gtest/gtest.h>

#include <map>

#include "app/core/enum_tables.h"
#include "app/heroes/models/advance_check.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/star_table.h"
#include "dev_player_fixture.h"
#include "devserver/dev_tables.h"

namespace ozu::test {
namespace {

// Sends equipment requests from SelfPlayer to the development server and compares the client's
// state with the rows in that server's store. The fixture takes the player's first hero and the
// six pieces of its colour; tests plant items and amounts, reload the client's bag, send, and
// compare through expectParity. oneKey follows the window's path, where the cost is counted before
// sending and taken on the client after the answer. Refusals are also compared with a snapshot of
// the store taken before the request. A last test sets the fixed fragment list against the star
// table.
constexpr long long UNOWNED = 10001011;

class HeroEquipmentTest : public DevPlayerTest {
protected:
    // The base goes first, since self and the host come from it. A failed assertion here keeps the
    // test body from running, so the tests may rely on six pieces and on colour 3, the colour
    // whose pieces green1 lists.
    void SetUp() override {
        DevPlayerTest::SetUp();
        hero = self->getHeros()->front()->getHeroID();
        table = self->getHero(hero)->getTableID();
        pieces = dev::splitNumbers(host.server()
                                       .tables()
                                       .table("battle_partner")
                                       .text(std::to_string(table), "green1")
                                       .value_or(""));
        ASSERT_EQ(pieces.size(), 6u);
        ASSERT_EQ(self->getHero(hero)->getColor(), 3);
    }
    // An emptied stack counts as absent, whether the store drops the row or keeps it at 0.
    std::map<long long, long long> storeBag() {
        std::map<long long, long long> out;
        auto st =
            host.server().store().prepare("SELECT item_id, num FROM items WHERE player_id = ? AND num > 0");
        st.bind(1, self->playerID.value_or(0));
        while (st.step()) out[st.integer(0)] = st.integer(1);
        return out;
    }
    // A hero the store does not hold gives a null value, which expectParity rejects by asking for
    // an object.
    nlohmann::json storeHero(long long id) {
        auto st =
            host.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, id);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    long long storeMana() {
        return dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0))->get("mana");
    }
    // Brings the store's slot list to the client's fixed six: [1, 1] becomes [1, 1, 0, 0, 0, 0], a
    // missing list six zeros, and entries past the sixth are cut off.
    static nlohmann::json six(const nlohmann::json& v) {
        nlohmann::json out = nlohmann::json::array();
        for (std::size_t i = 0; i < 6; ++i)
            out.push_back(v.is_array() && i < v.size() ? v[i].get<long long>() : 0);
        return out;
    }
    // The client against the store: every stack of either bag, the mana, and the hero.
    // `mana` false: the store's mana was set by hand and no answer has brought it to the client.
    void expectParity(long long id, const std::string& what, bool mana = true) {
        SCOPED_TRACE(what);
        std::map<long long, long long> server = storeBag();
        // Both directions are needed: this one finds stacks the client lacks, the next one stacks
        // the store no longer has. There, indexing the local map adds 0 for an unknown item, so an
        // empty stack on the client passes and a filled one fails.
        for (const auto& [item, num] : server) EXPECT_EQ(bag(item), num) << "item " << item;
        for (const auto& entry : self->getBackpack()->getItems())
            EXPECT_EQ(server[entry->itemID], entry->itemNum) << "item " << entry->itemID;
        if (mana) {
            EXPECT_EQ(self->mana, storeMana());
        }
        const nlohmann::json record = storeHero(id);
        HeroPtr mine = self->getHero(id);
        ASSERT_TRUE(mine);
        ASSERT_TRUE(record.is_object());
        // The default of -1 makes a field missing from the record fail here instead of matching a
        // low value.
        EXPECT_EQ(mine->getStar(), record.value("star", -1));
        EXPECT_EQ(mine->getColor(), record.value("color", -1));
        EXPECT_EQ(nlohmann::json(mine->equips()), six(record["equips"]));
        EXPECT_EQ(mine->getLevel(), record.value("lev", -1));
        EXPECT_EQ(mine->getExp(), record.value("exp", -1));
        EXPECT_EQ(mine->toParams()["skills"], record["skills"]);
    }
    // As the detail window asks: the check counts, the model sends, the counted cost is taken.
    nlohmann::json oneKey(bool advance) {
        HeroPtr h = self->getHero(hero);
        AdvanceCheck check(*h, self->context().tables(), self->getBackpack(), self->mana,
                           self->heroLevelCap());
        // Counted before the request goes out: once an advance has changed the hero's colour, the
        // check would count for the next one.
        AdvanceNeeds needs = check.checkOneClick();
        if (!advance) check.checkOneClickEquip(needs);
        nlohmann::json a = answerOf([&](auto cb) {
            if (advance)
                self->oneKeyPowerUp({{"partner_id", hero}}, cb);
            else
                self->oneKeyEquip({{"partner_id", hero}}, needs.canEquipIndex, cb);
        });
        // A refused request must cost nothing, so the counted needs are taken only on success.
        if (succeeded(error::OK, a)) spendAdvanceNeeds(*self, *self->getHero(hero), needs, a);
        return a;
    }
    nlohmann::json wearOne(int slot) {
        return answerOf([&](auto cb) { self->equipItems(hero, slot, cb); });
    }
    long long stoneOf(long long heroTable) {
        return static_cast<long long>(shippedAppTables().hero->stoneID(static_cast<int>(heroTable)));
    }

    // hero is the roster id, table the row id in the hero table. pieces is indexed from 0, so slot
    // n wears pieces[n - 1].
    long long hero = 0, table = 0;
    std::vector<long long> pieces;
};

TEST_F(HeroEquipmentTest, EveryRequestLeavesTheClientWhereTheStoreIs) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<nlohmann::json()> send;
        std::function<void(const nlohmann::json&)> check;
    };
    // Stays 0 until the summon sets it from the answer; the loop then compares the new hero
    // instead of the equipped one.
    long long summoned = 0;
    // The order matters, as the cases share one player and build on each other: slot 1 is filled,
    // then 2 and 4, then the rest for colour 4, then a full set for colour 5.
    const std::vector<Case> cases = {
        {"single wear", [&] { plant(pieces[0], 2); }, [&] { return wearOne(1); },
         [&](const nlohmann::json&) {
             EXPECT_TRUE(self->getHero(hero)->isEquipped(1));
             EXPECT_EQ(bag(pieces[0]), 1);
         }},
        {"one-key equip", [&] { plant(pieces[1], 1), plant(pieces[3], 1); }, [&] { return oneKey(false); },
         [&](const nlohmann::json&) {
             // Slot 1 is still worn from the case before; 2 and 4 are new.
             EXPECT_EQ(nlohmann::json(self->getHero(hero)->equips()), (nlohmann::json{1, 1, 0, 1, 0, 0}));
         }},
        {"one-key advance composing the last piece",
         [&] {
             // Slots 3 and 5 are held; with 1, 2 and 4 worn, only the sixth is left to compose.
             plant(pieces[2], 1), plant(pieces[4], 1);
             // The sixth from its recipe: its two materials and 900 mana.
             for (double part : shippedAppTables().item->compose(pieces[5]))
                 plant(static_cast<long long>(part), 1);
             setAmount("mana", 1000);
         },
         [&] { return oneKey(true); },
         [&](const nlohmann::json&) {
             EXPECT_EQ(self->getHero(hero)->getColor(), 4);
             EXPECT_EQ(self->mana, 1000 - 900);
         }},
        {"one-key advance of six worn",
         [&] {
             const std::vector<int>& blue = *shippedAppTables().hero->equipList(static_cast<int>(table), 4);
             for (int piece : blue) plant(piece, 1);
             // The loop reloads only after prepare, but oneKey here already counts from the
             // client's bag.
             reloadBag();
             ASSERT_TRUE(succeeded(error::OK, oneKey(false)));
             ASSERT_EQ(nlohmann::json(self->getHero(hero)->equips()), (nlohmann::json{1, 1, 1, 1, 1, 1}));
         },
         [&] { return oneKey(true); },
         [&](const nlohmann::json&) { EXPECT_EQ(self->getHero(hero)->getColor(), 5); }},
        {"evolve",
         [&] {
             plant(stoneOf(table), 500);
             setAmount("mana", 2'000'000);
             reloadBag();
         },
         [&] { return answerOf([&](auto cb) {
                   self->evolveHero({{"partner_id", hero}}, cb);
               }); },
         [&](const nlohmann::json&) {
             // The star is read after the evolve, so the price is the one listed for the star just
             // reached.
             EXPECT_EQ(bag(stoneOf(table)), 500 - static_cast<long long>(shippedAppTables().star->evolveNum(
                                                      self->getHero(hero)->getStar())));
         }},
        {"fragment summon",
         [&] {
             plant(stoneOf(UNOWNED), 85);
             setAmount("mana", 300'000);
             reloadBag();
         },
         [&] {
             nlohmann::json a = answerOf([&](auto cb) {
                 self->stoneSummonHero(
                     {{"table_id", UNOWNED}, {"stone", stoneOf(UNOWNED)}, {"stone_num", 80}}, cb);
             });
             summoned = a.value("partner_id", 0LL);
             return a;
         },
         [&](const nlohmann::json&) { EXPECT_EQ(bag(stoneOf(UNOWNED)), 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The planted items reach the client's bag here; after the request there is no reload, or
        // the comparison would only show the store against itself.
        reloadBag();
        nlohmann::json answer = c.send();
        ASSERT_TRUE(succeeded(error::OK, answer)) << answer.dump();
        c.check(answer);
        expectParity(summoned ? summoned : hero, c.name);
    }
}

TEST_F(HeroEquipmentTest, ARefusedWearChangesNeitherSide) {
    plant(pieces[0], 1);
    reloadBag();
    ASSERT_TRUE(succeeded(error::OK, wearOne(1)));
    // A second copy, so that the refusal for a worn slot is not for want of the piece. The sixth
    // piece is held for the same reason, leaving the level as the only obstacle.
    plant(pieces[0], 1);
    plant(pieces[5], 1);
    reloadBag();
    // The hero's level below the sixth piece's: the store says level 10.
    nlohmann::json low = storeHero(hero);
    low["lev"] = 10;
    auto up = host.server().store().prepare("UPDATE heroes SET record = ? WHERE partner_id = ?");
    up.bind(1, low.dump()).bind(2, hero);
    up.run();
    // The client's hero is lowered along with the stored one, or the level check in expectParity
    // would differ before any request.
    self->getHero(hero)->populate({{"lev", 10}});
    struct Refusal {
        const char* name;
        nlohmann::json params;
        long long code;
    };
    const std::vector<Refusal> refusals = {
        {"not owned", {{"partner_id", 999999}, {"equip_index", 1}}, 30010},
        {"already worn", {{"partner_id", hero}, {"equip_index", 1}}, 30019},
        {"not held", {{"partner_id", hero}, {"equip_index", 2}}, 20016},
        {"level too low", {{"partner_id", hero}, {"equip_index", 6}}, 20028},
        {"no such slot", {{"partner_id", hero}, {"equip_index", 7}}, 20002},
    };
    const std::map<long long, long long> bagBefore = storeBag();
    const nlohmann::json heroBefore = storeHero(hero);
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Sent past the model, which does not ask at all for a piece the bag lacks.
        nlohmann::json answer = send(mid::SET_HERO_EQUIP, r.params);
        EXPECT_EQ(answer.value("error_code", 0LL), r.code) << answer.dump();
        // The default tells a missing message from an empty one: the field has to be there.
        EXPECT_EQ(answer.value("error_msg", std::string("-")), "");
        EXPECT_EQ(storeBag(), bagBefore);
        EXPECT_EQ(storeHero(hero), heroBefore);
        expectParity(hero, r.name);
    }
    // Through the model: the refusal leaves the slot and the bag alone.
    nlohmann::json answer = wearOne(6);
    EXPECT_EQ(answer.value("error_code", 0LL), 20028);
    EXPECT_FALSE(self->getHero(hero)->isEquipped(6));
    EXPECT_EQ(bag(pieces[5]), 1);
    // A piece the bag lacks is not even asked for.
    EXPECT_TRUE(wearOne(2).is_null());
}

TEST_F(HeroEquipmentTest, AnAdvanceThatCannotComposeOrPayTakesNothing) {
    for (int slot : {0, 1, 2, 3, 4}) plant(pieces[static_cast<std::size_t>(slot)], 1);
    auto advance = [&] {
        return answerOf([&](auto cb) { self->oneKeyPowerUp({{"partner_id", hero}}, cb); });
    };
    reloadBag();
    EXPECT_EQ(advance().value("error_code", 0LL), 30016) << "no sixth piece and no materials";
    for (double part : shippedAppTables().item->compose(pieces[5])) plant(static_cast<long long>(part), 1);
    setAmount("mana", 899);
    reloadBag();
    const std::map<long long, long long> before = storeBag();
    EXPECT_EQ(advance().value("error_code", 0LL), 20015) << "the recipe's mana is missing";
    EXPECT_EQ(storeBag(), before);
    EXPECT_EQ(self->getHero(hero)->getColor(), 3);
    EXPECT_EQ(storeMana(), 899);
    expectParity(hero, "refused advance", false);
}

// A piece above the hero's level is reached with experience items, as the client counts them:
// exactly enough lifts the hero and advances, one piece short is refused with nothing taken.
TEST_F(HeroEquipmentTest, ExperienceItemsLiftTheHeroToAPiecesLevelOnlyWhenTheyReachIt) {
    constexpr long long POTION = 40001001;  // 100 experience
    const ItemTable& items = *shippedAppTables().item;
    // The highest level among the six pieces; one without a level counts as 0. The two assertions
    // make sure that experience is needed at all and that the cap lets the hero get there.
    long long top = 0;
    for (long long piece : pieces)
        top = std::max(top, static_cast<long long>(items.level(piece).value_or(0)));
    ASSERT_GT(top, 1);
    ASSERT_LE(top, self->heroLevelCap());
    // Completing level top - 1 is what reaches top.
    const long long need = static_cast<long long>(shippedAppTables().partnerExp->totalExp(top - 1));
    // Rounds up to whole items: a need of 250 gives 349 / 100 = 3, and 300 gives 399 / 100 = 3.
    const long long potions = (need + 99) / 100;
    auto atLevelOne = [&] {
        nlohmann::json record = storeHero(hero);
        record["lev"] = 1;
        record["exp"] = 0;
        auto up = host.server().store().prepare("UPDATE heroes SET record = ? WHERE partner_id = ?");
        up.bind(1, record.dump()).bind(2, hero);
        up.run();
        self->getHero(hero)->populate({{"lev", 1}, {"exp", 0}});
    };
    for (long long piece : pieces) plant(piece, 1);
    setAmount("mana", 0);
    atLevelOne();
    for (const char* other : {"40001002", "40001003", "40001004", "40001005"}) plant(std::stoll(other), 0);
    plant(POTION, potions - 1);
    reloadBag();
    const std::map<long long, long long> before = storeBag();
    const nlohmann::json heroBefore = storeHero(hero);
    EXPECT_EQ(send(mid::ONE_CLICK_JINJIE, {{"partner_id", hero}}).value("error_code", 0LL), 20028);
    EXPECT_EQ(storeBag(), before);
    EXPECT_EQ(storeHero(hero), heroBefore);

    // Replaces the stack instead of adding to it, which is why the advance leaves 0.
    plant(POTION, potions);
    reloadBag();
    const nlohmann::json answer = oneKey(true);
    ASSERT_TRUE(succeeded(error::OK, answer)) << answer.dump();
    EXPECT_EQ(bag(POTION), 0);
    EXPECT_EQ(self->getHero(hero)->getColor(), 4);
    // Rounding up to whole items can carry the hero past the level it needed.
    EXPECT_GE(self->getHero(hero)->getLevel(), top);
    expectParity(hero, "lifted and advanced", false);
}

TEST(StarTableTest, TheFixedFragmentListIsTheStarTables) {
    const StarTable& stars = *shippedAppTables().star;
    // Stars count from 1 in both. The check one past the end would show a table row that the list
    // lacks.
    for (int star = 1; star <= static_cast<int>(StarLevelSuipian.size()); ++star)
        EXPECT_EQ(*starLevelSuipian(star), stars.evolveNum(star)) << "star " << star;
    EXPECT_EQ(stars.evolveNum(static_cast<int>(StarLevelSuipian.size()) + 1), 0) << "no row past the list";
}

}  // namespace
}  // namespace ozu::test
