// The world boss records and the rank boards against the development server: the player model's
// boss record equals the store after each purchase and fight, every limit is refused at its exact
// boundary with the store left as it was, and a fight puts the player on the boss's board.
#include <gtest/gtest.h>

#include <string>

#include "app/model/dev_player_fixture.h"
#include "app/net/succeeded.h"
#include "devserver/dev_player.h"

namespace ozu::test::boss_server {
namespace {

// 2026-01-01 (a Thursday) at 12:30 at UTC+8: the day's first boss is open until 14:00.
constexpr long long AT_1230 = 1767225600 + 4 * 3600 + 1800;
// The base is midnight UTC, which is 08:00 at UTC+8, so six hours more give 14:00. This second
// itself still counts as open.
constexpr long long OPEN_END = 1767225600 + 6 * 3600;
constexpr long long NOT_ENOUGH_CRYSTAL = 20014;
constexpr long long BAD_REQUEST = 20002;
constexpr long long BUY_LIMIT = 31004;
constexpr long long BOSS_CLOSED = 37601;
// The most mana one boss gives a player in a day, as the damage table counts it.
constexpr long long MANA_LIMIT = 500000;

// Keeps three views side by side: the player model's boss record, the server's answers and the
// rows in the store. Changes go through the model or a raw request, and the store is read directly
// to confirm them.
class WorldBossAgainstServerTest : public DevPlayerTest {
protected:
    void SetUp() override {
        // The clock is set before the base set-up, so everything loaded there already falls into
        // the open hours of the first boss.
        host.clock().set(AT_1230);
        DevPlayerTest::SetUp();
        if (HasFatalFailure()) return;
        loadBosses();
    }
    long long me() { return self->playerID.value_or(0); }
    void loadBosses() {
        bool done = false;
        // The flag is a local captured by reference. Pumping until it is set keeps it alive until
        // the callback has run.
        self->getWorldBossInfo([&] { done = true; });
        ASSERT_TRUE(client->pumpUntil([&] { return done; }));
    }
    // Reads the model's entry on each call, so a check after a fight or a purchase sees the
    // updated record.
    const nlohmann::json& boss() { return self->worldBossInfos_[1]; }
    // Takes a query with a single placeholder, the player's id, and gives its first column. A
    // missing row gives -1, which differs from a stored zero.
    long long storedColumn(const char* sql) {
        // Lets outstanding work finish first, so the row read is not an older one.
        settle();
        auto st = host.server().store().prepare(sql);
        st.bind(1, me());
        return st.step() ? st.integer(0) : -1;
    }
    long long storedBought() {
        return storedColumn(
            "SELECT buy_times FROM world_boss_players WHERE player_id = ? AND boss_index = 1");
    }
    long long storedDamage() {
        return storedColumn("SELECT damage FROM world_boss_damage WHERE player_id = ? AND boss_index = 1");
    }
    long long storedMana() {
        return storedColumn("SELECT mana FROM world_boss_damage WHERE player_id = ? AND boss_index = 1");
    }
    // The day is copied from the boss's own row, so the planted mana counts for the current day.
    // The damage of 1 only fills the column, and the id is bound before the mana, in the order of
    // the placeholders.
    void plantMana(long long mana) {
        auto st = host.server().store().prepare(
            "INSERT INTO world_boss_damage(player_id, day, boss_index, damage, mana) SELECT ?, day, 1, 1, ? "
            "FROM "
            "world_bosses WHERE boss_index = 1");
        st.bind(1, me()).bind(2, mana);
        st.run();
    }
    // A started fight and its result through the player model; the answer.
    nlohmann::json fight(long long damage) {
        // A result needs a started fight, so the start is sent and checked first. It goes as a raw
        // request, while the result goes through the player model, whose record the tests then
        // compare.
        const nlohmann::json start =
            send(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 1}, {"formation", teamText()}});
        EXPECT_TRUE(succeeded(error::OK, start)) << start.dump();
        return answerOf([&](SelfPlayer::AnswerCallback cb) {
            self->sendWorldBossResult({{"boss_index", 1}, {"damage", damage}, {"formation", teamText()}}, cb);
        });
    }
    nlohmann::json board(long long rankType) { return send(mid::LOAD_ARENA_RANK, {{"rank_type", rankType}}); }
};

TEST_F(WorldBossAgainstServerTest, APurchaseIsRefusedBelowItsPriceAndAtTheVipLimit) {
    setAmount("vip", 0);
    // One crystal short of the price of 50.
    setAmount("crystal", 49);
    expectRefused(mid::WORLD_BOSS_BUY_CHALLENGE_TIMES, {{"boss_index", 1}}, NOT_ENOUGH_CRYSTAL);
    setAmount("crystal", 50);
    // One below the limit of VIP 0 (one purchase): it goes through.
    EXPECT_EQ(wait([&](SelfPlayer::ResultCallback cb) { self->buyWorldBossTime(1, cb); }), error::OK);
    // Exactly the price was there, so a successful purchase leaves nothing.
    EXPECT_EQ(storedAmount("crystal"), 0);
    EXPECT_EQ(storedBought(), 1);
    // The stored count was pinned to 1 just above, so two missing values of -1 cannot pass as
    // equal here.
    EXPECT_EQ(boss().value("buy_times", -1LL), storedBought());
    // The purchase adds one to the day's ten challenges.
    EXPECT_EQ(boss().value("challenge_times", -1LL), 11);
    // Plenty of crystal, so the refusal that follows can only come from the limit.
    setAmount("crystal", 1000);
    expectRefused(mid::WORLD_BOSS_BUY_CHALLENGE_TIMES, {{"boss_index", 1}}, BUY_LIMIT);
}

TEST_F(WorldBossAgainstServerTest, OnlyTheFifteenBoardsAreServed) {
    // These are the direct neighbours of the served range, 10001 to 10015.
    for (long long refused : {10000LL, 10016LL})
        expectRefused(mid::LOAD_ARENA_RANK, {{"rank_type", refused}}, BAD_REQUEST);
    for (long long served : {10001LL, 10008LL, 10015LL}) {
        const nlohmann::json answer = board(served);
        EXPECT_TRUE(succeeded(error::OK, answer)) << served << answer.dump();
        EXPECT_TRUE(answer["rank_list"].is_array()) << served;
        EXPECT_TRUE(answer["my_rank"].contains("my_rank")) << served;
    }
    // The best five heroes' power lists dev with its own value.
    const nlohmann::json power = board(10006);
    ASSERT_FALSE(power["rank_list"].empty());
    EXPECT_EQ(power["my_rank"]["my_rank"], 1);
    // The player stands first, so the first entry's value and the own score must be the same
    // number.
    EXPECT_EQ(power["rank_list"][0]["info_val"], power["my_rank"]["my_score"]);
}

TEST_F(WorldBossAgainstServerTest, AFightRaisesTheDamageAndPutsThePlayerOnTheBoard) {
    // A rank of -1 means no place: before the first fight the player is not on the board.
    EXPECT_EQ(boss()["rank_info"]["my_rank"], -1);
    EXPECT_EQ(board(10011)["rank_list"].size(), 0u);
    const nlohmann::json first = fight(3000);
    ASSERT_TRUE(succeeded(error::OK, first)) << first.dump();
    EXPECT_EQ(storedDamage(), 3000);
    EXPECT_EQ(boss()["rank_info"]["my_score"], storedDamage());
    EXPECT_EQ(boss()["rank_info"]["my_rank"], 1);
    // One of the ten challenges is used up.
    EXPECT_EQ(boss()["challenge_times"], 9);
    // Damage adds up over the day: 3000 and 500 make 3500, where keeping the best fight would
    // leave 3000.
    fight(500);
    EXPECT_EQ(storedDamage(), 3500);
    EXPECT_EQ(boss()["rank_info"]["my_score"], 3500);
    EXPECT_EQ(boss()["daily_mana_coin"], storedMana());
    const nlohmann::json listed = board(10011);
    ASSERT_EQ(listed["rank_list"].size(), 1u);
    EXPECT_EQ(listed["rank_list"][0]["my_score"], 3500);
    EXPECT_EQ(listed["rank_list"][0]["player_name"], self->playerName);
    EXPECT_EQ(listed["my_rank"]["my_rank"], 1);
    // The second boss's board knows nothing of it.
    EXPECT_EQ(board(10012)["rank_list"].size(), 0u);
    // A reload gives the same record.
    loadBosses();
    // The model's figures came from the fights' answers until now. Loading them afresh shows that
    // the server gives the same.
    EXPECT_EQ(boss()["rank_info"]["my_score"], 3500);
}

TEST_F(WorldBossAgainstServerTest, TheDayOfManaStopsAtItsLimit) {
    struct Case {
        const char* what;
        long long before, damage, mana;
    } cases[] = {
        {"one below the limit takes the last one", MANA_LIMIT - 1, 1000, 1},
        {"at the limit takes none", MANA_LIMIT, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's row, so the planted one is the only mana the limit is judged
        // by.
        auto clear = host.server().store().prepare("DELETE FROM world_boss_damage");
        clear.run();
        plantMana(c.before);
        // Read after planting and before the fight, so the difference is what this fight alone
        // paid out.
        const long long manaBefore = storedAmount("mana");
        const nlohmann::json answer = fight(c.damage);
        ASSERT_TRUE(succeeded(error::OK, answer)) << answer.dump();
        EXPECT_EQ(storedAmount("mana") - manaBefore, c.mana);
        // From 499999 one more reaches the limit of 500000. From 500000 nothing is added and the
        // row stays there.
        EXPECT_EQ(storedMana(), std::min(MANA_LIMIT, c.before + c.mana));
        EXPECT_EQ(answer["self_info"]["1"]["daily_mana_coin"], storedMana());
        bool listsMana = false;
        // Mana must be among the awards only when some was given, so a fight at the limit lists
        // none rather than an entry of zero.
        for (const auto& award : answer["award"]) listsMana = listsMana || award["item"] == "mana";
        EXPECT_EQ(listsMana, c.mana > 0);
    }
}

TEST_F(WorldBossAgainstServerTest, AStartAtTheLastOpenSecondIsTakenAndOneLaterIsNot) {
    // The refused second is tried first, so no started fight can influence it. The clock is then
    // set back by one second.
    host.clock().set(OPEN_END + 1);
    expectRefused(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 1}, {"formation", teamText()}}, BOSS_CLOSED);
    host.clock().set(OPEN_END);
    const nlohmann::json start =
        send(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 1}, {"formation", teamText()}});
    EXPECT_TRUE(succeeded(error::OK, start)) << start.dump();
}

TEST_F(WorldBossAgainstServerTest, TheTargetIsThePlayerOnePlaceAhead) {
    // Another player of the region ahead of dev on today's board.
    const long long rival = me() + 1;
    dev::DevPlayer::create(host.server().store(), rival,
                           {{"player_name", "rival"}, {"lev", 40}, {"avatar_id", 0}, {"avatar_frame_id", 0}});
    auto st = host.server().store().prepare(
        "INSERT INTO world_boss_damage(player_id, day, boss_index, damage, mana) SELECT ?, day, 1, 999999, 0 "
        "FROM "
        "world_bosses WHERE boss_index = 1");
    st.bind(1, rival);
    st.run();
    // 100 damage is far below the rival's 999999, which puts the player second and makes the rival
    // the target.
    const nlohmann::json answer = fight(100);
    ASSERT_TRUE(succeeded(error::OK, answer)) << answer.dump();
    // The tips join the rival's profile, name and level, with the place and damage from the board.
    const nlohmann::json& tips = answer["rank_tips"];
    EXPECT_EQ(tips["player_name"], "rival");
    EXPECT_EQ(tips["lev"], 40);
    EXPECT_EQ(tips["rank"], 1);
    EXPECT_EQ(tips["damage"], 999999);
    EXPECT_EQ(answer["self_info"]["1"]["rank_info"]["my_rank"], 2);
}

TEST_F(WorldBossAgainstServerTest, AGuildBoardWithoutAGuildHasNoOwnPlace) {
    const nlohmann::json guilds = send(mid::GUILD_RANK, nlohmann::json::object());
    ASSERT_TRUE(succeeded(error::OK, guilds)) << guilds.dump();
    // The request itself succeeds without a guild, and only the own place is -1.
    EXPECT_EQ(guilds["self_rank"], -1);
    // This board follows the same rule and is served with an own rank of -1, not refused.
    EXPECT_EQ(board(10009)["my_rank"]["my_rank"], -1);
}

}  // namespace
}  // namespace ozu::test::boss_server
