// The dragon-boat model: its rank lookups and answers against a scripted server, and the race's
// rules against the development server (races left, purchases, race times, ranks).
#include <gtest/gtest.h>

#include <optional>

#include "app/activities/models/dragon_boat.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/dev_player_fixture.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "devserver/dev_call.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// The scripted fixture: each test sets the fake server's answers by message id, so what the model
// holds afterwards comes from those answers and the test's own calls alone.
class DragonBoatModelTest : public testing::Test {
protected:
    // The client is built on the fake server's address. The listener goes in before a test makes
    // its first request, so updates counts from zero.
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, nullptr);
        boat = services->models->load<DragonBoat>(ModelType::DRAGON_BOAT);
        services->dispatcher.addEventListener(event::DRAGON_BOAT_UPDATE, [this](Event&) { ++updates; });
    }
    // The body moves into the handler, so it outlives this call and can be sent for more than one
    // request. Tests script the same id again and rely on the later answer being the one used.
    void reply(int mid, nlohmann::json body, int status = 200) {
        fake.on(mid,
                [body = std::move(body), status](const auto&) { return FakeGameServer::json(body, status); });
    }
    // Runs the client until no request is in flight, so the callbacks of answered requests have
    // run before a test reads the model.
    void settle() {
        services->pumpUntil([&] { return services->backend->liveRequests() == 0; });
    }

    // Declared before services, hence destroyed after it: the client goes away while the server it
    // talks to still exists.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    DragonBoat* boat = nullptr;
    int updates = 0;
};

// Day 0 and day -3 both read the entry stored under "-1", while a positive day reads its own key.
// Day 7 has no key and gives an empty object, not the everyday entry.
TEST_F(DragonBoatModelTest, RanksAreLookedUpByDayWithOneEntryForEveryDayAtOrBelowZero) {
    const nlohmann::json everyDay = {{"self_rank", 9}};
    const nlohmann::json day2 = {{"self_rank", 5}};
    const nlohmann::json list2 = {{{"rank", 4}, {"cost_time", 31}}, {{"rank", 5}, {"cost_time", 40}}};
    // Day 3 has a full list but a self_rank of 0, so its zero record further down can only come
    // from the rank and not from a missing list.
    reply(mid::DRAGON_BOAT_LOAD_INFO, {{"times", 2},
                                       {"rank", {{"-1", everyDay}, {"2", day2}, {"3", {{"self_rank", 0}}}}},
                                       {"self_rank", {{"2", list2}, {"3", list2}}}});
    int called = 0;
    boat->loadInfo([&] { ++called; });
    settle();
    EXPECT_EQ(called, 1);
    struct Case {
        std::optional<long long> day;
        nlohmann::json rank;
    } cases[] = {{0, everyDay}, {-3, everyDay}, {2, day2}, {7, nlohmann::json::object()}};
    // The 99 only labels a failure for a case without a day; it is not passed to the model.
    for (const Case& c : cases) EXPECT_EQ(boat->getRankData(c.day), c.rank) << c.day.value_or(99);
    EXPECT_EQ(boat->getRankData().size(), 3u) << "no day: the whole map";
    const nlohmann::json zero = {{"cost_time", 0}, {"rank", 0}};
    // The result joins two maps: rank gives self_rank 5 for day 2, and the day's list is then
    // searched for rank 5, which is its second entry with cost_time 40.
    EXPECT_EQ(boat->getSelfRank(2), list2[1]);
    EXPECT_EQ(boat->getSelfRank(3), zero) << "no rank of its own that day";
    EXPECT_EQ(boat->getSelfRank(7), zero);
    EXPECT_EQ(boat->getSelfRank(std::nullopt), zero);
    EXPECT_EQ(boat->getSelfRank(-1), zero) << "rank 9 is not on the list";
}

TEST_F(DragonBoatModelTest, AnswersKeepWhatTheyLackAndOnlyALoadResetsTheRaces) {
    reply(mid::DRAGON_BOAT_LOAD_INFO, {{"times", 3}, {"daily_buy_times", 2}, {"boat_id", 3}});
    boat->loadInfo({});
    settle();
    // This answer carries times alone, so the 2 purchases from the load must survive it.
    reply(mid::DRAGON_BOAT_BUY_TIMES, {{"times", 4}});
    boat->buyTimes({});
    settle();
    EXPECT_EQ(boat->getTimes(), 4);
    EXPECT_EQ(boat->getBuyTimes(), 2) << "an answer without daily_buy_times keeps the count";

    reply(mid::DRAGON_BOAT_START, nlohmann::json::object());
    // The answer is empty, so boat 2 can only come from the request; the load had set boat 3. The
    // missing times must leave 4 and not fall to 0.
    boat->startBoating({{"boat_id", 2}}, {});
    settle();
    EXPECT_TRUE(boat->getMatchPlayers().empty());
    EXPECT_EQ(boat->getLastBoatID(), 2) << "the boat sent, with no match list";
    EXPECT_EQ(boat->getTimes(), 4);
    // The load, the purchase and the start have been answered by now. The count of 2 is the
    // baseline that the refusals below must not raise.
    EXPECT_EQ(updates, 2);

    // A refused start or end changes nothing and raises no update; the end still calls back.
    reply(mid::DRAGON_BOAT_START, {{"error_code", 20029}});
    int started = 0;
    boat->startBoating({{"boat_id", 1}}, [&] { ++started; });
    settle();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(boat->getLastBoatID(), 2);
    // A refusal may come in the body of a 200 or with a failing status, and both must reach the
    // callback. The optional is new in each pass, so the second cannot pass on the first one's
    // answer.
    for (int status : {200, 500}) {
        reply(mid::DRAGON_BOAT_END_BOAT, {{"error_code", 38710}}, status);
        std::optional<nlohmann::json> ended;
        boat->endBoating({}, [&](const nlohmann::json& a) { ended = a; });
        settle();
        ASSERT_TRUE(ended) << status;
        EXPECT_EQ(updates, 2) << status;
    }
    // Times drops from 4 to 0 on an empty load, while the purchases and the last boat stay. Times
    // is the one of the three values that a load resets.
    reply(mid::DRAGON_BOAT_LOAD_INFO, nlohmann::json::object());
    boat->loadInfo({});
    settle();
    EXPECT_EQ(boat->getTimes(), 0) << "a load without times has none left";
    EXPECT_EQ(boat->getBuyTimes(), 2);
    EXPECT_EQ(boat->getLastBoatID(), 2);
}

TEST_F(DragonBoatModelTest, ARowerShowsItsWornSkinElseItsHerosFirstModel) {
    const long long hero = 10001001;
    // The expected model is read from the shipped table, so the test follows a change of that
    // table. It is asserted before the cases below dereference it.
    const auto first = shippedAppTables().hero->modelID(static_cast<int>(hero));
    ASSERT_TRUE(first);
    // The flag decides, not the skin id: skin 7 is used with is_skin_on 1 and passed over with 0.
    // A partner with neither field counts as wearing none.
    struct Case {
        nlohmann::json partner;
        std::optional<long long> model;
    } cases[] = {
        {{{"table_id", hero}, {"is_skin_on", 1}, {"skin_id", 7}}, 7},
        {{{"table_id", hero}, {"is_skin_on", 0}, {"skin_id", 7}}, *first},
        {{{"table_id", hero}}, *first},
    };
    for (const Case& c : cases) EXPECT_EQ(boat->rowerModel(c.partner), c.model) << c.partner.dump();
    // No loadInfo has been made in this test, so the price does not wait for an answer.
    EXPECT_EQ(boat->getBuyTimesCost(), 20);
}

// The same model against the development server, with the day's info already loaded when a test
// begins.
class DragonBoatServerTest : public DevPlayerTest {
protected:
    // The base runs first because it makes the client used on the next line.
    void SetUp() override {
        DevPlayerTest::SetUp();
        boat = client->models->load<DragonBoat>(ModelType::DRAGON_BOAT);
        ASSERT_TRUE(boat);
        boat->loadInfo({});
        settle();
    }
    // A refused start does not call back, so after settling, false means that the race was not
    // started.
    bool start(long long boatId) {
        bool done = false;
        boat->startBoating({{"boat_id", boatId}}, [&] { done = true; });
        settle();
        return done;
    }
    // The end calls back for refusals too, so the answer returned may hold an error_code. It stays
    // null if no callback came.
    nlohmann::json end(long long costTime) {
        nlohmann::json out;
        boat->endBoating({{"cost_time", costTime}}, [&](const nlohmann::json& a) { out = a; });
        settle();
        return out;
    }
    DragonBoat* boat = nullptr;
};

TEST_F(DragonBoatServerTest, TheDaysRacesRunOutAtTheLastAndABoughtOneCostsItsPrice) {
    ASSERT_EQ(boat->getTimes(), 3);
    for (long long left : {2, 1, 0}) {
        ASSERT_TRUE(start(2));
        EXPECT_EQ(boat->getTimes(), left);
    }
    EXPECT_EQ(boat->getLastBoatID(), 2);
    ASSERT_FALSE(boat->getMatchPlayers().empty());
    EXPECT_EQ(boat->getMatchPlayers()[0].record["partners"].size(), 3u)
        << "three rowers of the player's heroes";
    // The helper tells only that the start failed; the request after it checks the code. Boat 1
    // was asked for both times, yet the last boat stays 2.
    EXPECT_FALSE(start(1)) << "one race past the last";
    expectRefused(mid::DRAGON_BOAT_START, {{"boat_id", 1}}, dev::code::NO_USES_LEFT);
    EXPECT_EQ(boat->getLastBoatID(), 2);

    // Tests both sides of the limit: with a price of 20, 19 crystals are refused and 20 are
    // accepted, leaving 0.
    const long long price = *boat->getBuyTimesCost();
    setAmount("crystal", price - 1);
    expectRefused(mid::DRAGON_BOAT_BUY_TIMES, {}, dev::code::NOT_ENOUGH_CRYSTAL);
    setAmount("crystal", price);
    bool bought = false;
    boat->buyTimes([&] { bought = true; });
    settle();
    ASSERT_TRUE(bought);
    EXPECT_EQ(boat->getTimes(), 1);
    EXPECT_EQ(boat->getBuyTimes(), 1);
    EXPECT_EQ(storedAmount("crystal"), 0);
    EXPECT_EQ(self->crystal, 0) << "the client's crystals follow the store";
    EXPECT_TRUE(start(3));
}

// A race time the race could not have taken is refused: under the fastest, or longer than the race
// has run. The time that is exactly possible counts, and ranks the player on the day.
TEST_F(DragonBoatServerTest, ARaceEndsOnceWithATimeItCouldHaveTaken) {
    constexpr long long FASTEST = 20;
    // No race has been started yet, so even a possible time is refused.
    expectRefused(mid::DRAGON_BOAT_END_BOAT, {{"cost_time", FASTEST}}, 38710);
    ASSERT_TRUE(start(1));
    // The clock moves by exactly the fastest time, which leaves one valid answer: 19 is under the
    // fastest and 21 is longer than the race has run. A longer advance would take away the reason
    // to refuse 21.
    host.clock().advance(FASTEST);
    expectRefused(mid::DRAGON_BOAT_END_BOAT, {{"cost_time", FASTEST - 1}}, dev::code::BAD_REQUEST);
    expectRefused(mid::DRAGON_BOAT_END_BOAT, {{"cost_time", FASTEST + 1}}, dev::code::BAD_REQUEST);
    EXPECT_EQ(boat->getSelfRank(1), nlohmann::json({{"cost_time", 0}, {"rank", 0}}));

    // This end succeeds without a new start, so the two refused times above did not use up the
    // race.
    const nlohmann::json answer = end(FASTEST);
    EXPECT_FALSE(answer.contains("error_code")) << answer.dump();
    EXPECT_EQ(boat->getSelfRank(1).value("rank", 0), 1);
    EXPECT_EQ(boat->getSelfRank(1).value("cost_time", 0), FASTEST);
    EXPECT_EQ(boat->getRankData(0).value("self_rank", 0), 1) << "everyone's best";
    EXPECT_EQ(boat->getLastBoatID(), 1);
    EXPECT_EQ(boat->getCostTime(), FASTEST);
    // A finished race gets the same code as one that was never started.
    EXPECT_EQ(end(FASTEST).value("error_code", 0), 38710) << "the race ended already";
    EXPECT_EQ(boat->getCostTime(), FASTEST);
    EXPECT_EQ(boat->getSelfRank(1).value("rank", 0), 1) << "the refusal kept the ranks";
}

}  // namespace
}  // namespace ozu::test
