// The arena model: what a load keeps, the cool-down against the server clock, what the purchase,
// reset and opponent answers change, the best-rank reward bands, and the rank a lost defence costs.
#include <gtest/gtest.h>

#include <optional>

#include "app/arena/models/arena.h"
#include "app/arena/models/report_statistics.h"
#include "app/core/enum_value.h"
#include "app/core/enums/notice_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/subscription.h"
#include "app/model/local_player_fixture.h"
#include "app/net/message_ids.h"
#include "app/tables/arena_reward_table.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

// Feeds the arena model its answers as dispatched events, with the server clock set to NOW, and
// checks which fields each answer changes. Only the lost defence goes further: its notice makes
// the model ask a fake server for the fight records. Events that open screens would listen for are
// counted through subscriptions, and here no arena screen is open. The reward bands and the report
// statistics are plain functions, called directly with a built table and a built report.
constexpr double NOW = 1767225600;

class ArenaModelTest : public LocalPlayerTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the services whose clock is set next are its work.
        LocalPlayerTest::SetUp();
        services->serverTime->resetServerTime(NOW);
    }
    Arena& arena() { return *services->models->load<Arena>(ModelType::ARENA); }
    void event(std::string_view name, nlohmann::json params) {
        // Loads the model before the dispatch; an event sent before the model listens would pass
        // it by.
        arena();
        Event e(name, std::move(params));
        services->dispatcher.dispatchEvent(e);
    }
    // Wraps the record the way the answer carries it, under base_info.
    void load(nlohmann::json info) { event(event::LOAD_ARENA, {{"base_info", std::move(info)}}); }
};

TEST_F(ArenaModelTest, BeforeAnyLoadTheModelStandsUnrankedWithEveryChallenge) {
    // An unknown rank is held as 0. getRank() turns that into UNRANKED, while getSelfRank() gives
    // the 0 itself.
    EXPECT_EQ(arena().getRank(), Arena::UNRANKED);
    EXPECT_EQ(arena().getBestRank(), Arena::UNRANKED);
    EXPECT_EQ(arena().getSummitRank(), Arena::UNRANKED);
    EXPECT_EQ(arena().getLeftCount(), 5);
    EXPECT_EQ(arena().getLeftTime(), 0);
    EXPECT_EQ(arena().getSelfRank(), 0);
}

TEST_F(ArenaModelTest, ALoadKeepsTheRecordAndTheFirstBestRankOnce) {
    // The cases load one after another into the same model. A best rank of 0 falls back to the
    // rank, so 130 and 0 give 130; with both 0 the player is unranked. Numbers may come as text, a
    // missing left_times counts as 5, and -1 is raised to 0.
    struct Case {
        nlohmann::json info;
        long long rank, best, left;
    } cases[] = {
        {{{"rank", 130}, {"best_rank", 0}}, 130, 130, 5},
        {{{"rank", 0}, {"best_rank", 0}}, Arena::UNRANKED, Arena::UNRANKED, 5},
        {{{"rank", "88"}, {"best_rank", "40"}, {"left_times", -1}}, 88, 40, 0},
        {{{"rank", 88}, {"best_rank", 12}, {"left_times", 3}}, 88, 12, 3},
    };
    for (const Case& c : cases) {
        load(c.info);
        EXPECT_EQ(arena().getRank(), c.rank) << c.info.dump();
        EXPECT_EQ(arena().getBestRank(), c.best) << c.info.dump();
        EXPECT_EQ(arena().getLeftCount(), c.left) << c.info.dump();
    }
    // The best rank as it stood at the first load that brought one.
    EXPECT_EQ(arena().oldBestRank, 0);
    // bestRank follows the last case to 12, while oldBestRank stays at the 0 of the first case,
    // although 40 and 12 came later.
    EXPECT_EQ(arena().bestRank, 12);
    // An error answer, or one without the record, changes nothing.
    event(event::LOAD_ARENA, {{"error_code", 20002}, {"base_info", {{"rank", 1}}}});
    event(event::LOAD_ARENA, nlohmann::json::object());
    EXPECT_EQ(arena().getRank(), 88);
}

TEST_F(ArenaModelTest, TheCoolDownRunsFromTheLastBattleOnTheServerClock) {
    const long long cooldown = 600;
    // The time left is 600 minus the seconds since the battle, held at 0 from below: 125 seconds
    // ago leaves 475, and 4000 seconds ago leaves 0 instead of -3400. A last battle of 0 means no
    // cool-down.
    struct Case {
        double last;
        long long left;
    } cases[] = {{0, 0}, {NOW, cooldown}, {NOW - 125, cooldown - 125}, {NOW - cooldown, 0}, {NOW - 4000, 0}};
    for (const Case& c : cases) {
        load({{"rank", 50}, {"last_battle_time", c.last}});
        EXPECT_EQ(arena().getLeftTime(), c.left) << c.last;
        EXPECT_EQ(arena().serverTime, static_cast<long long>(NOW));
    }
}

TEST_F(ArenaModelTest, PurchaseResetAndOpponentAnswersChangeOnlyWhatTheyCarry) {
    std::vector<nlohmann::json> tickets;
    int enemyUpdates = 0;
    // The subscriptions are declared after the locals they capture, so they end before those
    // locals do.
    Subscription t(services->dispatcher, event::ARENA_TICKET_UPDATE,
                   [&](Event& e) { tickets.push_back(e.params); });
    Subscription u(services->dispatcher, event::ARENA_ENEMY_UPDATE, [&](Event&) { ++enemyUpdates; });
    // Starts with no challenges and a running cool-down, so that each answer below has something
    // to change.
    load({{"rank", 50}, {"left_times", 0}, {"buy_num", 0}, {"last_battle_time", NOW - 10}});

    event(event::ARENA_BUY_TICKET, {{"left_times", 4}, {"buy_num", 1}});
    EXPECT_EQ(arena().leftTime, 4);
    EXPECT_EQ(arena().buyNum, 1);
    EXPECT_EQ(arena().lastBattleTime, static_cast<long long>(NOW) - 10) << "left as it was";
    // Full again, but no arena screen shows: no event.
    event(event::ARENA_BUY_TICKET, {{"left_times", 5}, {"buy_num", 2}});
    EXPECT_EQ(arena().leftTime, 5);
    // The refused answer carries a left_times of 1 on purpose; the 5 checked further down shows it
    // was not taken.
    event(event::ARENA_BUY_TICKET, {{"error_code", 31004}, {"left_times", 1}});
    // The model takes whatever battle time the answer brings, so 5 seconds ago is kept as it is,
    // and the 0 that follows ends the cool-down.
    event(event::ARENA_RESET_TIMER, {{"last_battle_time", NOW - 5}});
    EXPECT_EQ(arena().lastBattleTime, static_cast<long long>(NOW) - 5);
    event(event::ARENA_RESET_TIMER, {{"last_battle_time", 0}});
    EXPECT_EQ(arena().getLeftTime(), 0);
    EXPECT_EQ(arena().leftTime, 5);
    EXPECT_TRUE(tickets.empty());

    const nlohmann::json offered = {{{"player_id", 7}, {"rank", 40}}};
    event(event::LOAD_ARENA_PLAYER_LIST, {{"enemies", offered}});
    // An answer without a list and a refused one with an empty list must both leave the earlier
    // offer standing.
    event(event::LOAD_ARENA_PLAYER_LIST, nlohmann::json::object());
    event(event::LOAD_ARENA_PLAYER_LIST, {{"error_code", 20002}, {"enemies", nlohmann::json::array()}});
    EXPECT_EQ(arena().getEnemies(), offered);
    EXPECT_EQ(enemyUpdates, 0);
}

TEST_F(ArenaModelTest, ALostDefenceRaisesAKnownRankOnlyAfterTheNotice) {
    int marks = 0;
    Subscription m(services->dispatcher, event::MAIN_SCENE_BUILDING_NOTIFY, [&](Event&) { ++marks; });
    // The newest record, at time 30, stands in the middle, so neither the first nor the last entry
    // would do. Taking "a" would give 48 and adding all three 52; the right answer is 50 + 4 = 54.
    const nlohmann::json records = {{{"report_key", "a"}, {"time", 10}, {"rank_diff", -2}},
                                    {{"report_key", "b"}, {"time", 30}, {"rank_diff", 4}},
                                    {{"report_key", "c"}, {"time", 20}, {"rank_diff", 0}}};
    fake.on(mid::LOAD_ARENA_FIGHT_RECORDS, [&](const auto&) {
        return FakeGameServer::json({{"records", records}});
    });
    load({{"rank", 50}});
    // The start-up block already holds the rank the defence left.
    self().loadArenaRecordEvent_({{"records", records}});
    EXPECT_EQ(arena().rank, 50);
    EXPECT_EQ(marks, 0);
    // The notice: the newest record lost 4 places; no arena screen is open, so the building is marked.
    event(event::PLAYER_NOTICE,
          {{"notice_type", wire(NoticeType::ARENA)}, {"params", nlohmann::json::object()}});
    // The notice carries no rank change itself. The model asks for the records, and pumping
    // delivers the fake server's answer.
    pump();
    EXPECT_EQ(arena().rank, 54);
    EXPECT_EQ(marks, 1);
    // A rank not known yet stays unknown.
    arena().rank = 0;
    // Adding to an unknown rank would turn 0 into a false fourth place.
    arena().addRank(4);
    EXPECT_EQ(arena().getSelfRank(), 0);
}

// The reward bands with the rates of the arena's rule text: crystals per place climbed.
class RankRewardTest : public testing::Test {
protected:
    RankRewardTest() {
        std::vector<std::vector<std::string>> rows;
        // Each entry is the last rank of its band, and a band begins just after the bound before
        // it: the eleventh row, "20", covers ranks 11 to 20.
        const char* bounds[] = {"1",    "2",    "3",    "4",     "5",     "6",     "7",    "8",
                                "9",    "10",   "20",   "30",    "40",    "50",    "70",   "100",
                                "200",  "300",  "400",  "500",   "700",   "1000",  "2000", "3000",
                                "4000", "5000", "7000", "10000", "15000", "100000"};
        // Runs parallel to the bounds, entry for entry, so both lists must keep the same 30
        // entries; the eleventh rate, 60, belongs to ranks 11 to 20.
        const char* rates[] = {"0",  "550", "500", "450", "400", "300", "200",  "150",  "100",  "80",
                               "60", "50",  "40",  "30",  "20",  "10",  "5",    "4",    "3",    "2",
                               "1",  "0.5", "0.2", "0.1", "0.1", "0.1", "0.05", "0.02", "0.01", "0"};
        for (int k = 0; k < 30; ++k)
            rows.push_back({std::to_string(k + 1), bounds[k], "0", "0", "0", "0", "0", rates[k]});
        tables.add("arena_reward",
                   {"id", "range", "daily_diamond", "daily_mana", "daily_arena_coin", "daily_item",
                    "daily_item_num", "rank_reward_diamond"},
                   rows);
    }
    FixtureTables tables;
};

TEST_F(RankRewardTest, TheClimbPaysEachBandItCrosses) {
    const ArenaRewardTable table = ArenaRewardTable::arena(tables.parser());
    // The place started from is paid and the place reached is not. From 25 to 15, ranks 25 to 21
    // pay 50 each and 20 to 16 pay 60 each, together 250 + 300 = 550. A climb that earns nothing
    // still gives 1.
    struct Case {
        long long from, to, crystals;
    } cases[] = {
        {25, 15, 550},      // 5 x 50 + 5 x 60
        {5, 3, 850},        // 1 x 400 + 1 x 450 + 0 x 500
        {2, 1, 550},        // 1 x 550 + 0 x 0
        {20000, 16000, 1},  // the last band pays nothing: 1
        {30, 21, 450},      // inside one band: 9 x 50
        {101, 100, 5},      // across a bound: 1 x 5 + 0 x 10
    };
    for (const Case& c : cases)
        EXPECT_EQ(Arena::rankReward(table, c.from, c.to), c.crystals) << c.from << " " << c.to;
    // Both edges of a band belong to it: 11 and 20 give row 11, and 21 gives row 12. Ranks outside
    // 1 to 100000 have no row.
    struct Band {
        long long rank;
        std::optional<int64_t> id;
    } bands[] = {{1, 1},   {11, 11},     {15, 11},          {20, 11},
                 {21, 12}, {100000, 30}, {0, std::nullopt}, {100001, std::nullopt}};
    for (const Band& b : bands) EXPECT_EQ(Arena::rangeID(table, b.rank), b.id) << b.rank;
}

TEST(ReportStatistics, OnlyHeroesCountEachOnItsSideWithItsEndState) {
    // Entries with a pawn_type other than 1 are there to be skipped, whichever side they are on.
    // The first output number decides death at 0 and the third is the harm; the last hero has them
    // as text, which must be read as numbers.
    const nlohmann::json report = {
        {"win_team", 1},
        {"model",
         {{{"pawn_type", 1},
           {"team_type", 1},
           {"table_id", 11},
           {"color", 3},
           {"lev", 30},
           {"star", 2},
           {"output", {0, 10, 500.5, 1}}},
          {{"pawn_type", 3}, {"team_type", 1}, {"table_id", 12}, {"output", {5, 0, 900, 0}}},
          {{"pawn_type", 1},
           {"team_type", 2},
           {"table_id", 21},
           {"color", 1},
           {"lev", 9},
           {"star", 1},
           {"output", {1, 0, 30, 0}}},
          {{"pawn_type", 2}, {"team_type", 2}, {"table_id", 22}, {"output", {0, 0, 70, 0}}},
          {{"pawn_type", 4}, {"team_type", 2}, {"table_id", 23}, {"output", {0, 0, 70, 0}}},
          {{"pawn_type", 1},
           {"team_type", 1},
           {"table_id", 13},
           {"color", 2},
           {"lev", 5},
           {"star", 1},
           {"output", {"7", 0, "12", 0}}}}}};
    const nlohmann::json stats = reportStatistics(report);
    // The result has one list for each side, team_type 1 first, and heroes keep the order of the
    // report.
    ASSERT_EQ(stats.size(), 2u);
    ASSERT_EQ(stats[0].size(), 2u);
    ASSERT_EQ(stats[1].size(), 1u);
    EXPECT_EQ(
        stats[0][0],
        (nlohmann::json{
            {"hero", 11}, {"isDead", true}, {"harm", 500.5}, {"color", 3}, {"level", 30}, {"star", 2}}));
    // Hero 13 follows 11 directly because entry 12 between them is not a hero.
    EXPECT_EQ(stats[0][1]["hero"], 13);
    EXPECT_EQ(stats[0][1]["harm"], 12.0);
    EXPECT_FALSE(stats[0][1]["isDead"]);
    EXPECT_EQ(stats[1][0]["hero"], 21);
    EXPECT_FALSE(stats[1][0]["isDead"]) << "one hit point left";
    // A report without a model still gives both sides, each empty, so a reader can index them
    // without a check.
    EXPECT_EQ(reportStatistics(nlohmann::json::object()),
              (nlohmann::json{nlohmann::json::array(), nlohmann::json::array()}));
}

}  // namespace
}  // namespace ozu::test
