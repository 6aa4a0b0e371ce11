// The development server's world boss fights: started only for the day's bosses in their hours with
// a try left, answered with the boss's remaining HP, and closed by their first result, whose damage
// the boss's HP bounds.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// 2026-01-01 (a Thursday) at 12:30 and 15:00 at UTC+8: the first boss's hours are 12:00 to 14:00.
constexpr long long BOSS_HOURS = 1767225600 + 4 * 3600 + 1800;
constexpr long long AFTER_HOURS = 1767225600 + 7 * 3600;

class WorldBossFightTest : public testing::Test {
protected:
    void SetUp() override {
        host.clock().set(BOSS_HOURS);
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        ASSERT_EQ(r.status, 200);
        token = r.body.value("token", "");
        // The whole roster fights: the damage it could deal bounds what a result may claim.
        auto st = host.server().store().prepare(
            "SELECT partner_id FROM heroes WHERE player_id = ? ORDER BY partner_id");
        st.bind(1, r.body.value("player_id", 0LL));
        while (st.step()) team += std::to_string(st.integer(0)) + "|";
        ASSERT_FALSE(team.empty());
    }
    nlohmann::json report(long long index, const nlohmann::json& damage) {
        return send(mid::WORLD_BOSS_FIGHT_RESULT,
                    {{"boss_index", index}, {"damage", damage}, {"formation", team}});
    }
    nlohmann::json send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params).body;
    }
    long long storedHp(long long index) {
        auto st = host.server().store().prepare("SELECT hp FROM world_bosses WHERE boss_index = ?");
        st.bind(1, index);
        return st.step() ? st.integer(0) : -1;
    }
    long long triesLeft(long long index) {
        return send(mid::WORLD_BOSS_GET_INFO)["self_info"][std::to_string(index)].value("challenge_times",
                                                                                        -1LL);
    }

    DevServerHost host;
    std::string token;
    std::string team;
};

TEST_F(WorldBossFightTest, AResultTakesTheClampedDamageOffTheBossOnceAndTheStartUsesATry) {
    const nlohmann::json info = send(mid::WORLD_BOSS_GET_INFO);
    const long long full = info["boss_infos"]["1"].value("hp", 0LL);
    ASSERT_GT(full, 1000);
    const long long tries = triesLeft(1);
    ASSERT_GT(tries, 0);

    struct Case {
        long long damage;
        long long taken;
    };
    long long hp = full;
    for (const Case& c : {Case{1000, 1000}, Case{-50, 0}, Case{full, full - 1000}}) {
        const nlohmann::json start = send(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 1}});
        ASSERT_FALSE(start.contains("error_code")) << start.dump();
        EXPECT_EQ(start["boss_info"].value("hp", 0LL), hp);
        const nlohmann::json result = report(1, c.damage);
        ASSERT_FALSE(result.contains("error_code")) << result.dump();
        hp -= c.taken;
        EXPECT_EQ(result["boss_info"].value("hp", -1LL), hp) << c.damage;
        EXPECT_EQ(result["self_info"]["1"].value("damage", -1LL), c.taken) << c.damage;
        EXPECT_EQ(storedHp(1), hp) << c.damage;
        // The first result closed the fight.
        EXPECT_EQ(report(1, 5).value("error_code", 0), 37602);
        EXPECT_EQ(storedHp(1), hp);
    }
    EXPECT_EQ(triesLeft(1), tries - 3);
    // A boss with nothing left is not fought again.
    EXPECT_EQ(send(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 1}}).value("error_code", 0), 37603);
}

TEST_F(WorldBossFightTest, FightsOutsideTheRulesAreRefusedAndChangeNothing) {
    send(mid::WORLD_BOSS_GET_INFO);
    const long long full = storedHp(1);
    // No fight started, or another boss's.
    EXPECT_EQ(report(1, 5).value("error_code", 0), 37602);
    ASSERT_FALSE(send(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 1}}).contains("error_code"));
    EXPECT_EQ(report(2, 5).value("error_code", 0), 37602);
    EXPECT_EQ(report(1, "5x").value("error_code", 0), dev::code::BAD_REQUEST);
    EXPECT_EQ(storedHp(1), full);
    // A boss that is not one of the day's, and the second boss before its hours.
    EXPECT_EQ(send(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 9}}).value("error_code", 0),
              dev::code::BAD_REQUEST);
    EXPECT_EQ(send(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 2}}).value("error_code", 0), 37601);
    host.clock().set(AFTER_HOURS);
    EXPECT_EQ(send(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 1}}).value("error_code", 0), 37601);
    host.clock().set(BOSS_HOURS);
    // No tries left.
    const long long left = triesLeft(1);
    for (long long k = 0; k < left; ++k) {
        ASSERT_FALSE(send(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 1}}).contains("error_code"));
        report(1, 0);
    }
    EXPECT_EQ(send(mid::WORLD_BOSS_START_FIGHT, {{"boss_index", 1}}).value("error_code", 0),
              dev::code::NO_USES_LEFT);
    EXPECT_EQ(storedHp(1), full);
}

}  // namespace
}  // namespace ozu::test
