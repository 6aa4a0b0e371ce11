// Summons and the hero requests against the development server: what the server takes is paid
// from the tables' prices and the roster and the bag follow its answers; what it refuses changes
// nothing on either side.
#include <gtest/gtest.h>

#include "app/heroes/models/advance_check.h"

#include "app/core/enum_tables.h"
#include "app/model/mission.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "dev_player_fixture.h"
#include "devserver/dev_tables.h"

namespace ozu::test {
namespace {

// The daily mission whose count rises by one with a pull, however many cards the pull brings.
constexpr long long SUMMON_MISSION = 10006;
// The bonus item every mana and crystal summon card brings.
constexpr long long MANA_BONUS = 50001002;
constexpr long long CRYSTAL_BONUS = 50001004;
// The item that pays for a pull of kind 7.
constexpr long long CRYSTAL_TICKET = 50001019;

// Adds summon helpers to the development player's fixture. Tests act through the client's model,
// then ask the server again and compare, so a difference between the two sides shows.
class SummonAgainstServerTest : public DevPlayerTest {
protected:
    // Pulls through the model; the answer (a refusal included).
    nlohmann::json pull(long long kind, long long index) {
        // Stays empty until the callback has run. A refusal fills it too, so the wait below ends
        // either way and the caller reads error_code from the answer.
        std::optional<nlohmann::json> out;
        self->summonHero(
            {{"summon_type", kind}, {"summon_index", index}},
            [&](error, const nlohmann::json& a, const nlohmann::json&, const nlohmann::json&) { out = a; });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        return out.value_or(nullptr);
    }
    // The table ids of the drawn cards in order, so comparing two results compares the sequence as
    // well as the set.
    static nlohmann::json cardsOf(const nlohmann::json& answer) {
        nlohmann::json tables = nlohmann::json::array();
        for (const auto& card : answer["result"]) tables.push_back(card["table_id"]);
        return tables;
    }
    // Asks the server afresh instead of counting the client's roster, which makes it an
    // independent check.
    std::size_t serverHeroCount() { return send(mid::LOAD_HEROS, nlohmann::json::object())["heros"].size(); }
};

TEST_F(SummonAgainstServerTest, APullIsPaidDrawnAndStoredAndTheRosterAndBagFollowIt) {
    auto* missions = client->models->load<Mission>(ModelType::MISSION);
    ASSERT_TRUE(missions->getDailyMission(SUMMON_MISSION));
    EXPECT_EQ(missions->getDailyMission(SUMMON_MISSION)->count, 0);
    const long long mana = self->mana;
    const long long bonus = bag(MANA_BONUS);
    std::map<long long, long long> items;

    nlohmann::json ten = pull(1, 3);
    ASSERT_TRUE(succeeded(error::OK, ten)) << ten.dump();
    ASSERT_EQ(ten["result"].size(), 10u);
    // Ten cards of kind 1 cost 90000 mana.
    EXPECT_EQ(self->mana, mana - 90000);
    EXPECT_EQ(bag(MANA_BONUS), bonus + 10) << "one bonus per card";
    EXPECT_EQ(missions->getDailyMission(SUMMON_MISSION)->count, 1) << "a pull counts once";
    std::size_t heroes = 0;
    for (const auto& card : ten["result"]) {
        if (card.value("is_partner", false)) {
            ++heroes;
            // Looked up by the id of the stored hero; the table id is the kind of hero and is
            // compared separately.
            HeroPtr hero = self->getHero(card["partner_id"].get<long long>());
            ASSERT_TRUE(hero) << card.dump();
            EXPECT_EQ(hero->getTableID(), card["table_id"]);
            EXPECT_TRUE(self->isNewHero(hero->getHeroID()));
        } else {
            // Summed, because one item can be drawn more than once in ten cards.
            items[card["table_id"].get<long long>()] += card["item_num"].get<long long>();
        }
    }
    // The login brings five heroes, and each hero card adds one. Cards that are items leave the
    // roster alone.
    EXPECT_EQ(self->getHeros()->size(), 5u + heroes);
    EXPECT_EQ(serverHeroCount(), 5u + heroes) << "the server stored what it drew";
    // The bag the client counted is the bag the server keeps.
    const std::map<long long, long long> counted = [&] {
        // Copied before the reload, because bag gives the server's numbers afterwards and the loop
        // would compare them with themselves.
        std::map<long long, long long> m;
        for (const auto& [id, n] : items) m[id] = bag(id);
        return m;
    }();
    reloadBag();
    for (const auto& [id, n] : counted) EXPECT_EQ(bag(id), n) << id;
}

TEST_F(SummonAgainstServerTest, FreePullsWaitForTheirPeriodAndAPullWithoutItsCostChangesNothing) {
    // The login answer brings the summon state: both free pulls ready, the casket's six main heroes.
    EXPECT_EQ(self->crystalFreeSummon, 1);
    EXPECT_EQ(self->getFreeManaNum(), 5);
    EXPECT_EQ(self->main_ids.size(), 6u);
    nlohmann::json free = pull(3, 1);
    ASSERT_TRUE(succeeded(error::OK, free)) << free.dump();
    EXPECT_EQ(free["result"].size(), 1u);
    EXPECT_EQ(self->crystalFreeSummon, 0);
    // The time of the free pull is the server's clock, not the client's.
    EXPECT_EQ(self->lastCrystalFreeSummon, host.clock().now());
    EXPECT_EQ(pull(3, 1).value("error_code", 0LL), 20029) << "the free crystal pull waits two days";
    // Two days are 2 x 86400 = 172800 seconds, and the pull is free again at exactly that moment.
    host.clock().advance(172800);
    EXPECT_TRUE(succeeded(error::OK, pull(3, 1)));

    nlohmann::json mana = pull(1, 1);
    ASSERT_TRUE(succeeded(error::OK, mana)) << mana.dump();
    EXPECT_EQ(self->getFreeManaNum(), 4);
    // Four free pulls are left for the day, yet the wait between two of them still refuses this
    // one.
    EXPECT_EQ(pull(1, 1).value("error_code", 0LL), 20029) << "ten minutes between free mana pulls";

    // Each amount is one short of its price, 287 against 288 and 9999 against 10000, so the
    // refusals also pin the prices.
    setAmount("crystal", 287);
    setAmount("mana", 9999);
    const std::size_t roster = self->getHeros()->size();
    const std::size_t stored = serverHeroCount();
    const long long bonus = bag(CRYSTAL_BONUS);
    struct Case {
        long long kind, index, code;
    } cases[] = {
        {2, 1, 20014},  // 288 crystals
        {1, 2, 20015},  // 10000 mana
        {7, 1, 20016},  // a crystal ticket
        {4, 1, 20028},  // the soul casket wants VIP 9
        {2, 3, 20002},  // no third option
        {5, 1, 20002},  // another feature's kind
        {9, 1, 20002},
    };
    // The cases run in turn on the same player. After each refusal the client's roster and bonus
    // items are as before; the server's side is checked once after the loop.
    for (const auto& c : cases) {
        EXPECT_EQ(pull(c.kind, c.index).value("error_code", 0LL), c.code) << c.kind << "," << c.index;
        EXPECT_EQ(self->getHeros()->size(), roster);
        EXPECT_EQ(bag(CRYSTAL_BONUS), bonus);
    }
    EXPECT_EQ(serverHeroCount(), stored);
    nlohmann::json player = send(mid::LOAD_PLAYER_INFO, nlohmann::json::object());
    EXPECT_EQ(player["crystal"], 287);
    EXPECT_EQ(player["mana"], 9999);

    // A ticket pays the pull in place of the crystals.
    plant(CRYSTAL_TICKET, 1);
    EXPECT_TRUE(succeeded(error::OK, pull(7, 1)));
    EXPECT_EQ(send(mid::LOAD_PLAYER_INFO, nlohmann::json::object())["crystal"], 287);
    // The one planted ticket is spent, so a second ticket pull is refused.
    EXPECT_EQ(pull(7, 1).value("error_code", 0LL), 20016);
}

TEST_F(SummonAgainstServerTest, TheSameClockDrawsTheSameCards) {
    std::vector<nlohmann::json> draws;
    for (int run = 0; run < 2; ++run) {
        // Each round has a server and a login of its own, so neither draw can affect the other.
        DevServerHost other;
        ClientServices c(other.url());
        ASSERT_TRUE(c.login("dev").is_object());
        std::optional<nlohmann::json> out;
        // Sent straight to the backend, since only the answer matters here and not what the model
        // makes of it.
        c.backend->request(mid::SUMMON_HERO, {{"summon_type", 2}, {"summon_index", 2}},
                           [&](error, const nlohmann::json& a, const nlohmann::json&) { out = a; });
        ASSERT_TRUE(c.pumpUntil([&] { return out.has_value(); }));
        draws.push_back(cardsOf(*out));
    }
    // Guards the comparison below, which two empty draws would pass as well.
    EXPECT_EQ(draws[0].size(), 10u);
    EXPECT_EQ(draws[0], draws[1]);
    // A second pull in the same second is a new draw.
    setAmount("crystal", 10000);
    // The two pulls are the same request, so it does not matter which argument is evaluated first.
    EXPECT_NE(cardsOf(pull(2, 2)), cardsOf(pull(2, 2)));
}

TEST_F(SummonAgainstServerTest, FragmentsMakeAHeroOnceAndRaiseItsStar) {
    // A three-star hero the veteran lacks: 80 fragments and 200000 mana make it (star table).
    const long long hero = 10001011;
    ASSERT_FALSE(self->getHeroByTableID(hero));
    // The fragment's item id comes from the hero table, so it need not be repeated here as a
    // number.
    const long long stone = static_cast<long long>(shippedAppTables().hero->stoneID(static_cast<int>(hero)));
    ASSERT_GT(stone, 0);
    const long long need = 80;
    auto stoneSummon = [&](long long num) {
        return answerOf([&](auto cb) {
            self->stoneSummonHero({{"table_id", hero}, {"stone", stone}, {"stone_num", num}}, cb);
        });
    };
    plant(stone, need - 1);
    reloadBag();
    // 79 fragments are held and 80 are needed. Asking with 80 fails for lack of fragments; asking
    // with the 79 that are held fails on the count itself.
    EXPECT_EQ(stoneSummon(need).value("error_code", 0LL), 30013);
    EXPECT_EQ(stoneSummon(need - 1).value("error_code", 0LL), 20002) << "the count is the table's";
    EXPECT_FALSE(self->getHeroByTableID(hero));
    EXPECT_EQ(bag(stone), need - 1);

    // plant sets the amount and does not add to it: 110 replaces the 79, and the summon leaves 110
    // - 80 = 30.
    plant(stone, need + 30);
    reloadBag();
    const long long mana = self->mana;
    nlohmann::json made = stoneSummon(need);
    ASSERT_TRUE(succeeded(error::OK, made)) << made.dump();
    HeroPtr mine = self->getHeroByTableID(hero);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->getHeroID(), made["partner_id"]);
    EXPECT_EQ(bag(stone), 30);
    EXPECT_EQ(self->mana, mana - 200000);
    EXPECT_EQ(stoneSummon(need).value("error_code", 0LL), 30014) << "owned already";

    // Star 3 to 4 takes 100 fragments and 300000 mana: 30 fragments are too few, and nothing moves.
    setAmount("mana", 300000);
    const long long id = mine->getHeroID();
    auto evolve = [&] { return answerOf([&](auto cb) { self->evolveHero({{"partner_id", id}}, cb); }); };
    EXPECT_EQ(evolve().value("error_code", 0LL), 30013);
    EXPECT_EQ(bag(stone), 30);
    EXPECT_EQ(serverHero(id)["star"], 3);
    plant(stone, 130);
    reloadBag();
    nlohmann::json evolved = evolve();
    ASSERT_TRUE(succeeded(error::OK, evolved)) << evolved.dump();
    // Indexed by the star being reached: star 4 takes 100, so 130 leaves 30.
    EXPECT_EQ(bag(stone), 130 - *starLevelSuipian(4));
    EXPECT_EQ(serverHero(id)["star"], 4);
    EXPECT_EQ(self->getHero(id)->getStar(), 4) << "the roster holds the server's record";
    reloadBag();
    EXPECT_EQ(bag(stone), 30) << "the client took what the server took";
    // The next star is counted from the new one: 150 fragments and 800000 mana for star 5.
    plant(stone, 150);
    // Exactly the price of star 5 on both sides; the fragments end at 0, so being left with
    // nothing is allowed.
    setAmount("mana", 800000);
    reloadBag();
    ASSERT_TRUE(succeeded(error::OK, evolve()));
    EXPECT_EQ(bag(stone), 0);
    EXPECT_EQ(self->getHero(id)->getStar(), 5);
    EXPECT_EQ(evolve().value("error_code", 0LL), 30015) << "five stars is the table's last";
    EXPECT_EQ(answerOf([&](auto cb) {
                  self->evolveHero({{"partner_id", 999999}}, cb);
              }).value("error_code", 0LL),
              30010);
}

TEST_F(SummonAgainstServerTest, TheRepresentativeIsAnOwnHeroAndOnlyOne) {
    const long long first = self->getHeros()->front()->getHeroID();
    const long long last = self->getHeros()->back()->getHeroID();
    const long long table = self->getHero(last)->getTableID();
    EXPECT_EQ(wait([&](auto cb) { self->setRepHero({{"partner_id", first}}, cb); }), error::OK);
    // The second choice has to take the mark from the first hero, on the client and on the server
    // alike.
    EXPECT_EQ(wait([&](auto cb) { self->setRepHero({{"partner_id", last}}, cb); }), error::OK);
    EXPECT_TRUE(self->getHero(last)->isRep());
    EXPECT_FALSE(self->getHero(first)->isRep());
    EXPECT_EQ(self->getHero(last)->getTableID(), table) << "the answer is the whole record";
    EXPECT_EQ(serverHero(last)["is_rep"], 1);
    EXPECT_EQ(serverHero(first)["is_rep"], 0);

    // The player has no hero with this id. The request fails, and the hero chosen before stays
    // marked on both sides.
    EXPECT_EQ(wait([&](auto cb) { self->setRepHero({{"partner_id", 999999}}, cb); }), error::ERROR);
    EXPECT_TRUE(self->getHero(last)->isRep());
    EXPECT_EQ(serverHero(last)["is_rep"], 1);
}

TEST_F(SummonAgainstServerTest, HeroSlotsAreNotSoldWithoutAPrice) {
    const long long slots = self->maxHeroNumLimit_;
    EXPECT_EQ(wait([&](auto cb) { self->expandHeroSlots(nlohmann::json::object(), cb); }), error::ERROR);
    // The limit was read before the request, so this shows that the client does not raise it when
    // refused.
    EXPECT_EQ(self->maxHeroNumLimit_, slots);
}

TEST_F(SummonAgainstServerTest, OneClickWearsWhatTheBagHoldsAndAdvancesOnlyAFullSet) {
    HeroPtr hero = self->getHeros()->front();
    const long long id = hero->getHeroID();
    ASSERT_EQ(hero->getColor(), 3);
    // The client works out which slots the bag can fill and sends their indexes. The bag is
    // reloaded first because the check reads the client's copy, and the hero is fetched anew on
    // each call so the check sees its present equipment.
    auto equip = [&] {
        reloadBag();
        AdvanceNeeds needs;
        AdvanceCheck(*self->getHero(id), self->context().tables(), self->getBackpack(), self->mana,
                     self->heroLevelCap())
            .checkOneClickEquip(needs);
        return answerOf([&](auto cb) { self->oneKeyEquip({{"partner_id", id}}, needs.canEquipIndex, cb); });
    };
    auto advance = [&] { return answerOf([&](auto cb) { self->oneKeyPowerUp({{"partner_id", id}}, cb); }); };
    EXPECT_EQ(equip().value("error_code", 0LL), 20016) << "nothing to wear";

    // The colour's six pieces, two of them in the bag.
    const std::vector<long long> pieces = [&] {
        const long long table = serverHero(id)["table_id"].get<long long>();
        return dev::splitNumbers(host.server()
                                     .tables()
                                     .table("battle_partner")
                                     .text(std::to_string(table), "green1")
                                     .value_or(""));
    }();
    // Stops the test here if the row does not give six pieces, before the list is indexed.
    ASSERT_EQ(pieces.size(), 6u);
    plant(pieces[0], 1);
    // Two of this piece, so the spare one can show at the end that a slot takes a single piece.
    plant(pieces[3], 2);
    ASSERT_TRUE(succeeded(error::OK, equip()));
    EXPECT_EQ(serverHero(id)["equips"], (nlohmann::json{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(advance().value("error_code", 0LL), 30016) << "four pieces are missing";
    EXPECT_EQ(serverHero(id)["color"], 3);

    // The other four pieces go into the bag and are not put on first: the advance itself takes
    // them from there to complete the set.
    for (int slot : {1, 2, 4, 5}) plant(pieces[slot], 1);
    ASSERT_TRUE(succeeded(error::OK, advance()));
    nlohmann::json raised = serverHero(id);
    EXPECT_EQ(raised["color"], 4);
    EXPECT_EQ(self->getHero(id)->getColor(), 4);
    // The worn pieces are used up by the advance, so the next colour starts with six empty slots.
    EXPECT_EQ(raised["equips"], (nlohmann::json{0, 0, 0, 0, 0, 0}));
    reloadBag();
    EXPECT_EQ(bag(pieces[3]), 1) << "one piece per slot";
    EXPECT_EQ(bag(pieces[0]), 0);
}

}  // namespace
}  // namespace ozu::test
