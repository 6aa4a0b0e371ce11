// The small festivals against the development server: every purchase checked against the crystals
// the store holds, at exactly the price and one short; coins, plays and free changes used to the
// last and one more; prizes taken once; refusals leave the store as it was, and the player's
// amounts on the client follow the store.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <httplib.h>
#include "app/activities/models/small_festivals.h"

#include "app/model/dev_player_fixture.h"
#include "devserver/dev_call.h"

namespace ozu::test {
namespace {

namespace code = dev::code;
constexpr long long SMALL_POTION = 40001001;
constexpr long long MIDDLE_POTION = 40001002;

class FestivalStoreTest : public DevPlayerTest {
protected:
    void openFireworks() {
        settle();
        host.server().scheduleActivity(1029, 0, 0, 1, 1);
    }
    nlohmann::json ok(int mid, nlohmann::json params = nlohmann::json::object()) {
        nlohmann::json a = send(mid, std::move(params));
        EXPECT_EQ(a.value("error_code", 0LL), 0) << mid << " " << a.dump();
        return a;
    }
    // The client's amounts are the store's after every step.
    void expectClientFollows() {
        settle();
        EXPECT_EQ(self->crystal, storedAmount("crystal"));
        EXPECT_EQ(self->luckyCoin, storedAmount("lucky_coin"));
    }
    void nextDay() {
        settle();
        host.clock().advance(86400);
    }
};

// Each purchase with one crystal short of its price, then with exactly the price.
TEST_F(FestivalStoreTest, PurchasesAreRefusedOneCrystalShortAndTakenAtThePrice) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int mid;
        nlohmann::json params;
        long long price;
    };
    const Case cases[] = {
        {"lucky coins", [] {}, mid::BUY_LUCKY_COINS, {{"num", 2}}, 40},
        {"fireworks", [&] { openFireworks(); }, mid::FIREWORK_SEND, {{"num", 3}}, 30},
        {"beach crit", [&] { ok(mid::START_BEACH); }, mid::BUY_CRIT, {}, 20},
        {"beach attack", [&] { ok(mid::START_BEACH); }, mid::BUY_ATTACK_TIMES, {}, 30},
        {"ropes", [] {}, mid::STAR_TREASURE_BUY, {{"tool_id", 1}, {"num", 2}}, 20},
        {"lamp", [] {}, mid::STAR_TREASURE_BUY, {{"tool_id", 2}, {"num", 1}}, 50},
        {"restart",
         [&] {
             setAmount("crystal", 1000);
             ok(mid::STAR_TREASURE_BUY, {{"tool_id", 1}, {"num", 1}});
             ok(mid::STAR_TREASURE_NEXT);
         },
         mid::STAR_TREASURE_RESTART,
         {},
         100},
        // The day's free change is used first.
        {"second group change", [&] { ok(mid::CHANGE_CARDS_GROUP); }, mid::CHANGE_CARDS_GROUP, {}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        setAmount("crystal", c.price - 1);
        expectRefused(c.mid, c.params, code::NOT_ENOUGH_CRYSTAL);
        setAmount("crystal", c.price);
        ok(c.mid, c.params);
        EXPECT_EQ(storedAmount("crystal"), 0);
        expectClientFollows();
    }
}

TEST_F(FestivalStoreTest, TheLastLuckyCoinScratchesACardAndOneMoreIsRefused) {
    ScratchCard* cards = client->models->load<ScratchCard>(ModelType::SCRATCH_CARD);
    setAmount("lucky_coin", 1);
    const long long potions = storedItem(SMALL_POTION) + storedItem(MIDDLE_POTION);
    const long long crystals = storedAmount("crystal");
    nlohmann::json answer;
    cards->shuffleScratchCard({}, [&](error, const nlohmann::json& a) { answer = a; });
    settle();
    ASSERT_EQ(answer.value("error_code", 0), 0) << answer.dump();
    EXPECT_EQ(storedAmount("lucky_coin"), 0);
    ASSERT_EQ(answer["awards"].size(), 1u);
    // The card scratched is the one granted, and nothing else is.
    const long long item = answer["awards"][0]["table_id"], num = answer["awards"][0]["item_num"];
    if (item < 0) {
        EXPECT_EQ(storedAmount("crystal"), crystals + num);
    } else {
        EXPECT_EQ(storedItem(SMALL_POTION) + storedItem(MIDDLE_POTION), potions + num);
    }
    expectClientFollows();
    expectRefused(mid::SHUFFLE_SCRATCH_CARD, {}, code::NOT_ENOUGH_ITEMS);
}

TEST_F(FestivalStoreTest, OneGroupChangeADayIsFreeAndTheGroupsGoRound) {
    setAmount("crystal", 0);
    EXPECT_EQ(ok(mid::CHANGE_CARDS_GROUP).value("group_id", 0), 2);
    expectRefused(mid::CHANGE_CARDS_GROUP, {}, code::NOT_ENOUGH_CRYSTAL);
    nextDay();
    const nlohmann::json again = ok(mid::CHANGE_CARDS_GROUP);
    EXPECT_EQ(again.value("group_id", 0), 3);
    EXPECT_EQ(again.value("free_changes", -1), 0);
    setAmount("crystal", 100);
    EXPECT_EQ(ok(mid::CHANGE_CARDS_GROUP).value("group_id", 0), 1);
    EXPECT_EQ(storedAmount("crystal"), 50);
    EXPECT_EQ(ok(mid::CHANGE_AUTO_STATUS).value("auto_status", -1), 1);
    EXPECT_EQ(ok(mid::CHANGE_AUTO_STATUS).value("auto_status", -1), 0);
}

TEST_F(FestivalStoreTest, TheDaysLastBeachGameStartsAndOneMoreIsRefused) {
    for (int play = 1; play <= 3; ++play) {
        EXPECT_EQ(ok(mid::START_BEACH).value("play_times", 0), play);
        // Starting again while it runs answers the same game.
        EXPECT_EQ(ok(mid::START_BEACH).value("play_times", 0), play);
        ok(mid::BEACH_GIVE_UP);
    }
    expectRefused(mid::START_BEACH, {}, code::NO_USES_LEFT);
    // Without a game the game's other messages fit no rule.
    for (int m : {mid::BEACH_GIVE_UP, mid::BUY_CRIT, mid::BUY_ATTACK_TIMES})
        expectRefused(m, {}, code::BAD_REQUEST);
    expectRefused(mid::BEACH_ATTACK, {{"card_index", 1}}, code::BAD_REQUEST);
    EXPECT_GE(host.logCount("refused: no beach game runs"), 4u);
    nextDay();
    EXPECT_EQ(ok(mid::START_BEACH).value("play_times", 0), 1);
}

// Hits on the boss's card fell the first boss (500) on the third; its prize comes once, the next
// boss at full strength. The fifth attack is the last.
TEST_F(FestivalStoreTest, AFelledBossPaysOnceAndTheLastAttackEndsTheGame) {
    BeachActivity* beach = client->models->load<BeachActivity>(ModelType::BEACH_ACTIVITY);
    beach->startBeach({});
    settle();
    ASSERT_TRUE(beach->isStart());
    const long long crystals = storedAmount("crystal");
    long long paid = 0;
    for (int hit = 1; hit <= 5; ++hit) {
        const long long card = beach->getMatrixID().get<long long>();
        nlohmann::json answer;
        beach->attack({{"card_index", card}}, [&](error, const nlohmann::json& a) { answer = a; });
        settle();
        beach->setParams(answer);
        paid += answer["awards"].size();
        if (hit < 3) {
            EXPECT_EQ(beach->getBossID(), 1);
        }
        if (hit == 3) {
            EXPECT_EQ(beach->getBossID(), 2);
            EXPECT_EQ(beach->getBossHp(), 800);
            EXPECT_TRUE(beach->isBossChange());
        }
        EXPECT_EQ(beach->isStart(), hit < 5) << hit;
    }
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(storedAmount("crystal"), crystals + 10);
    expectClientFollows();
    expectRefused(mid::BEACH_ATTACK, {{"card_index", 1}}, code::BAD_REQUEST);
}

TEST_F(FestivalStoreTest, AnAttackOffTheCardWithABoughtCritAndAttacksBought) {
    const nlohmann::json game = ok(mid::START_BEACH);
    const long long other = game.value("boss_card_index", 1) % 3 + 1;
    setAmount("crystal", 50);
    ok(mid::BUY_CRIT);
    EXPECT_EQ(ok(mid::BUY_ATTACK_TIMES).value("can_attack_times", 0), 6);
    EXPECT_EQ(ok(mid::BEACH_ATTACK, {{"card_index", other}}).value("damage", 0), 200);
    // The crit is used up.
    EXPECT_EQ(ok(mid::BEACH_ATTACK, {{"card_index", other}}).value("damage", 0), 100);
    EXPECT_EQ(storedAmount("crystal"), 0);
    expectRefused(mid::BEACH_ATTACK, {{"card_index", 4}}, code::BAD_REQUEST);
}

TEST_F(FestivalStoreTest, ClimbingDownTakesARopeAndTheFloorsTreasureOnceAClimb) {
    StarTreasure* star = client->models->load<StarTreasure>(ModelType::STAR_TREASURE);
    star->loadInfo({});
    settle();
    ASSERT_TRUE(star->shadowMap());
    EXPECT_EQ(star->currentFloor(), 1);
    EXPECT_TRUE(star->hasHole().value_or(false));
    expectRefused(mid::STAR_TREASURE_NEXT, {}, code::NOT_ENOUGH_ITEMS);
    expectRefused(mid::STAR_TREASURE_RESTART, {}, code::BAD_REQUEST);
    ok(mid::STAR_TREASURE_BUY, {{"tool_id", 1}, {"num", 3}});
    const long long small = storedItem(SMALL_POTION), middle = storedItem(MIDDLE_POTION);
    reloadBag();
    nlohmann::json climbed;
    star->entreNextFloor({}, [&](error, const nlohmann::json& a) { climbed = a; });
    settle();
    // The awards the answer names are what the store granted: the bag that takes them is the store's.
    self->handleRewardsWithoutShow(climbed["awards"]);
    EXPECT_EQ(bag(SMALL_POTION), storedItem(SMALL_POTION));
    EXPECT_EQ(bag(MIDDLE_POTION), storedItem(MIDDLE_POTION));
    EXPECT_EQ(star->currentFloor(), 2);
    EXPECT_EQ(star->maxFloor(), 2);
    // Floor 1 holds one of each of its two special items.
    EXPECT_EQ(storedItem(SMALL_POTION), small + 1);
    EXPECT_EQ(storedItem(MIDDLE_POTION), middle + 1);
    ok(mid::STAR_TREASURE_NEXT);
    // The last floor has no way down: the rope stays, nothing is granted.
    expectRefused(mid::STAR_TREASURE_NEXT, {}, code::BAD_REQUEST);
    EXPECT_EQ(host.logCount("refused: the last floor has no way down"), 1u);
    setAmount("crystal", 100);
    star->reStart({});
    settle();
    EXPECT_EQ(star->currentFloor(), 1);
    EXPECT_EQ(star->maxFloor(), 3);
    star->getAwardRecord({}, {});
    settle();
    ASSERT_EQ(star->getSelfRecord().size(), 2u);
    EXPECT_EQ(star->getSelfRecord()[0].value("floor", 0), 1);
    EXPECT_EQ(star->getWorldRecord().size(), 2u);
    EXPECT_EQ(ok(mid::STAR_TREASURE_INFO)["details"]["tools"].value("1", -1), 1);
}

TEST_F(FestivalStoreTest, FireworksRunWithTheirActivityAndThePhotoPaysOnceARun) {
    expectRefused(mid::FIREWORK_SEND, {{"num", 1}}, code::ACTIVITY_CLOSED);
    expectRefused(mid::FIREWORK_TAKE_PHOTO, {}, code::ACTIVITY_CLOSED);
    openFireworks();
    const long long potions = storedItem(SMALL_POTION);
    ok(mid::FIREWORK_TAKE_PHOTO);
    EXPECT_EQ(storedItem(SMALL_POTION), potions + 1);
    expectRefused(mid::FIREWORK_TAKE_PHOTO, {}, code::ALREADY_CLAIMED);
    setAmount("crystal", 1000);
    EXPECT_EQ(ok(mid::FIREWORK_SEND, {{"num", 10}}).value("firework_count", 0), 10);
    EXPECT_EQ(ok(mid::FIREWORK_SEND, {{"num", 1}}).value("firework_count", 0), 11);
    for (const nlohmann::json& num : {nlohmann::json(0), nlohmann::json(11), nlohmann::json(1.5)})
        expectRefused(mid::FIREWORK_SEND, {{"num", num}}, code::BAD_REQUEST);
    // A new run starts the record over.
    settle();
    host.server().scheduleActivity(1029, host.clock().now() - 10, host.clock().now() + 86400, 1, 1);
    ok(mid::FIREWORK_TAKE_PHOTO);
    EXPECT_EQ(ok(mid::FIREWORK_SEND, {{"num", 1}}).value("firework_count", 0), 1);
}

// The operator's player notice goes to a player of the store, of a known type, with an object of
// parameters; a player without a socket is told apart from one reached.
TEST_F(FestivalStoreTest, ThePlayerNoticeTakesAKnownPlayerAndTypeOnly) {
    const long long player = self->playerID.value_or(0);
    const struct {
        nlohmann::json body;
        int status;
    } cases[] = {
        {{{"player_id", player}, {"notice_type", 20}, {"params", {{"type", 1}}}}, 200},
        {{{"player_id", player}, {"notice_type", 20}}, 200},
        {{{"player_id", player}, {"notice_type", 0}}, 400},
        {{{"player_id", player}, {"notice_type", 22}}, 400},
        {{{"player_id", player}, {"notice_type", 20}, {"params", "x"}}, 400},
        {{{"player_id", 999999}, {"notice_type", 20}}, 400},
        {{{"notice_type", 20}}, 400},
    };
    for (const auto& c : cases) {
        httplib::Client http("127.0.0.1", host.server().port());
        auto res = http.Post("/player_notice", httplib::Params{{"payload", c.body.dump()}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.body.dump();
        if (c.status == 200) {
            EXPECT_FALSE(nlohmann::json::parse(res->body).value("pushed", true));
        }
    }
}

}  // namespace
}  // namespace ozu::test
