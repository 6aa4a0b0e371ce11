// The development server's new-year bosses: fought only while the festival runs, against the boss
// of the festival day, with the player's own heroes; a result is taken once, the harm bounded by
// what the damage boss has left, the healing by what the cure boss can gain, each with its own
// ranking; the story once seen stays seen.
#include <gtest/gtest.h>

#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;
using dev::DevTables;

constexpr int FESTIVAL_CLOSED = 38200;
constexpr int NO_FIGHT = 38201;
constexpr int WRONG_BOSS = 38202;
constexpr int DAMAGE_BOSS_FALLEN = 38210;
constexpr long long FIRST_BOSS_STAGE = 91001;
constexpr long long SECOND_BOSS_STAGE = 91002;

class NewYearServerTest : public testing::Test {
protected:
    void SetUp() override {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        ASSERT_EQ(r.status, 200);
        token = r.body.value("token", "");
        auto st = host.server().store().prepare(
            "SELECT partner_id FROM heroes WHERE player_id = (SELECT player_id FROM sessions WHERE token = "
            "?) "
            "ORDER BY partner_id LIMIT 3");
        st.bind(1, token);
        while (st.step()) team += (team.empty() ? "" : "|") + std::to_string(st.integer(0));
        ASSERT_FALSE(team.empty());
    }
    void openFestival(long long start = 0, long long end = 0) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(1016, "
            "1, ?, ?)");
        st.bind(1, start).bind(2, end);
        st.run();
    }
    nlohmann::json send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params).body;
    }
    nlohmann::json start(long long stage) {
        return send(mid::NEW_YEAR_START_FIGHT, {{"campaign_id", stage}, {"formation", team}});
    }
    long long stored(const std::string& sql) {
        auto st = host.server().store().prepare(sql);
        return st.step() ? st.integer(0) : -1;
    }

    DevServerHost host;
    std::string token;
    std::string team;
};

TEST_F(NewYearServerTest, AClosedFestivalIsRefusedWithNothingKept) {
    EXPECT_EQ(start(FIRST_BOSS_STAGE).value("error_code", 0), FESTIVAL_CLOSED);
    // A dated festival whose span is over is closed too; its record is still read (the bag's
    // festival item asks for it before it learns that the festival has ended).
    openFestival(host.clock().now() - 10 * 86400, host.clock().now() - 86400);
    EXPECT_EQ(start(FIRST_BOSS_STAGE).value("error_code", 0), FESTIVAL_CLOSED);
    const nlohmann::json record = send(mid::NEW_YEAR_MONSTER_INFO);
    EXPECT_FALSE(record.contains("error_code"));
    EXPECT_TRUE(record.contains("self_info"));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM new_year_sessions"), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM new_year_players"), 0);
}

TEST_F(NewYearServerTest, AResultTakesTheBoundedHarmOnceAndKeepsTheStoryFlag) {
    openFestival();
    const nlohmann::json info = send(mid::NEW_YEAR_MONSTER_INFO);
    ASSERT_FALSE(info.contains("error_code")) << info.dump();
    const long long full = info["boss_info"].value("total_hp", 0LL);
    ASSERT_EQ(full, 100000000);
    EXPECT_EQ(info["boss_info"].value("campaign_id", 0LL), FIRST_BOSS_STAGE);
    EXPECT_EQ(info["self_info"].value("story_flag", -1), 0);

    EXPECT_EQ(send(mid::NEW_YEAR_FIGHT_RESULT, {{"damage", 5}}).value("error_code", 0), NO_FIGHT);
    struct Case {
        long long damage;
        int storyFlag;
        long long taken;
        int keptFlag;
    };
    long long hp = full, total = 0;
    // The last fight finds the boss nearly down: it takes what is left, not what was claimed.
    constexpr long long NEARLY_DOWN = 500;
    for (const Case& c : {Case{1200, 0, 1200, 0}, Case{-30, 1, 0, 1}, Case{900, 0, 900, 1},
                          Case{NEARLY_DOWN * 2, 0, NEARLY_DOWN, 1}}) {
        if (c.taken == NEARLY_DOWN) {
            host.server().store().exec("UPDATE new_year_bosses SET hp = 500 WHERE boss_index = 1");
            hp = NEARLY_DOWN;
        }
        // Two challenges a day: each fight on a day of its own.
        host.clock().advance(86400);
        const nlohmann::json started = start(FIRST_BOSS_STAGE);
        ASSERT_FALSE(started.contains("error_code")) << started.dump();
        EXPECT_EQ(started["boss_info"].value("current_hp", -1LL), hp);
        EXPECT_EQ(started["auros"].size(), 3u);
        const nlohmann::json result =
            send(mid::NEW_YEAR_FIGHT_RESULT,
                 {{"damage", c.damage}, {"story_flag", c.storyFlag}, {"formation", team}});
        ASSERT_FALSE(result.contains("error_code")) << result.dump();
        hp -= c.taken;
        total += c.taken;
        EXPECT_EQ(result["boss_info"].value("current_hp", -1LL), hp) << c.damage;
        EXPECT_EQ(result["self_info"].value("this_damage", -1LL), c.taken) << c.damage;
        EXPECT_EQ(result["self_info"].value("damage", -1LL), total) << c.damage;
        EXPECT_EQ(result["self_info"].value("story_flag", -1), c.keptFlag) << c.damage;
        EXPECT_EQ(stored("SELECT hp FROM new_year_bosses WHERE boss_index = 1"), hp);
        // The first result closed the fight: a second one changes nothing.
        EXPECT_EQ(
            send(mid::NEW_YEAR_FIGHT_RESULT, {{"damage", 50}, {"formation", team}}).value("error_code", 0),
            NO_FIGHT);
        EXPECT_EQ(stored("SELECT hp FROM new_year_bosses WHERE boss_index = 1"), hp);
    }
    // The damage boss has fallen on day 1: no fight until the cure boss's days, whatever is asked.
    EXPECT_EQ(start(FIRST_BOSS_STAGE).value("error_code", 0), DAMAGE_BOSS_FALLEN);
    EXPECT_EQ(send(mid::NEW_YEAR_START_FIGHT).value("error_code", 0), DAMAGE_BOSS_FALLEN);
    EXPECT_EQ(start(SECOND_BOSS_STAGE).value("error_code", 0), WRONG_BOSS);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM new_year_sessions"), 0);
}

TEST_F(NewYearServerTest, TheCureBossCountsBoundedHealingInItsOwnRanking) {
    openFestival(host.clock().now() - 4 * 86400 - 60, host.clock().now() + 3 * 86400);
    // What the cure boss can gain above the 10,000,000 it starts with.
    const DevTables& tables = host.server().tables();
    const auto fight =
        static_cast<long long>(tables.table("campaign").number(SECOND_BOSS_STAGE, "fight_id").value_or(0));
    const auto boss = static_cast<long long>(tables.table("battle").number(fight, "monster_1").value_or(0));
    const long long bound =
        static_cast<long long>(tables.table("monster").number(boss, "hp").value_or(0)) - 10000000;
    ASSERT_GT(bound, 0);
    const long long damageHp = send(mid::NEW_YEAR_MONSTER_INFO)["boss_info"].value("current_hp", -1LL);

    struct Case {
        long long cure;
        long long counted;
        long long best;
    };
    long long total = 0;
    for (const Case& c : {Case{1200, 1200, 1200}, Case{-40, 0, 1200}, Case{bound * 4, bound, bound}}) {
        host.clock().advance(86400 / 2);
        // The team window sends nothing: the day picks the cure boss.
        const nlohmann::json started = send(mid::NEW_YEAR_START_FIGHT);
        ASSERT_FALSE(started.contains("error_code")) << started.dump();
        EXPECT_EQ(started["boss_info"].value("campaign_id", 0LL), SECOND_BOSS_STAGE);
        const nlohmann::json result = send(mid::NEW_YEAR_FIGHT_RESULT, {{"damage", c.cure}});
        ASSERT_FALSE(result.contains("error_code")) << result.dump();
        total += c.counted;
        EXPECT_EQ(result["self_info"].value("this_cure", -1LL), c.counted) << c.cure;
        EXPECT_EQ(result["self_info"].value("cure", -1LL), total) << c.cure;
        EXPECT_EQ(result["self_info"].value("damage", -1LL), 0) << c.cure;
        // Healing takes nothing off the damage boss.
        EXPECT_EQ(result["boss_info"].value("current_hp", -1LL), damageHp) << c.cure;
        EXPECT_EQ(result["rank_info"][1].value("my_score", -1LL), c.best) << c.cure;
        EXPECT_EQ(result["rank_info"][1].value("my_rank", 0), 1) << c.cure;
        EXPECT_EQ(result["rank_info"][0].value("my_rank", 0), -1) << c.cure;
    }
    // Another player's better fight puts this one second in the cure ranking only.
    host.server().store().exec(
        "INSERT INTO new_year_players(player_id, story_flag, day_count, damage, best_damage, cure, "
        "best_cure) "
        "VALUES(999999, 0, 5, 0, 0, 900000000, 900000000)");
    const nlohmann::json info = send(mid::NEW_YEAR_MONSTER_INFO);
    EXPECT_EQ(info["rank_info"][1].value("my_rank", 0), 2);
    EXPECT_EQ(info["rank_info"][1].value("my_score", -1LL), bound);
    EXPECT_EQ(info["rank_info"][0].value("my_rank", 0), -1);
    // The damage boss is not fought on the cure boss's days.
    EXPECT_EQ(start(FIRST_BOSS_STAGE).value("error_code", 0), WRONG_BOSS);
}

TEST_F(NewYearServerTest, TheFestivalDayPicksTheBossAndTheStartChecksTheTeam) {
    // Day 5 of a dated festival: the second boss, though the first still stands.
    openFestival(host.clock().now() - 4 * 86400 - 60, host.clock().now() + 3 * 86400);
    const nlohmann::json info = send(mid::NEW_YEAR_MONSTER_INFO);
    EXPECT_EQ(info["self_info"].value("day_count", 0), 5);
    EXPECT_EQ(info["boss_info"].value("campaign_id", 0LL), SECOND_BOSS_STAGE);
    // The hub's progress still follows the damage boss.
    EXPECT_EQ(info["boss_info"].value("current_hp", 0LL), info["boss_info"].value("total_hp", -1LL));
    EXPECT_GT(info["boss_info"].value("total_hp", 0LL), 0);
    EXPECT_EQ(start(FIRST_BOSS_STAGE).value("error_code", 0), WRONG_BOSS);
    // Day 4: still the first.
    openFestival(host.clock().now() - 3 * 86400 - 60, host.clock().now() + 3 * 86400);
    EXPECT_EQ(send(mid::NEW_YEAR_MONSTER_INFO)["boss_info"].value("campaign_id", 0LL), FIRST_BOSS_STAGE);

    for (const nlohmann::json& formation :
         {nlohmann::json("999999"), nlohmann::json(team + "|" + team), nlohmann::json("")}) {
        const nlohmann::json answer =
            send(mid::NEW_YEAR_START_FIGHT, {{"campaign_id", FIRST_BOSS_STAGE}, {"formation", formation}});
        EXPECT_TRUE(answer.contains("error_code")) << formation.dump();
    }
    EXPECT_EQ(stored("SELECT COUNT(*) FROM new_year_sessions"), 0);
}

}  // namespace
}  // namespace ozu::test
