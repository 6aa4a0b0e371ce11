// Buying world boss tries at the edge of their price, of the VIP level's count and of the mode's
// opening level: what is bought leaves the client's tries and crystals where the store has them, and
// a refusal names its reason and changes neither side.
#include <gtest/gtest.h>

#include "app/model/dev_player_fixture.h"
#include "devserver/dev_call.h"

namespace ozu::test {
namespace {

// The mode opens at level 12; tries cost 50, then 100; the seeded veteran's VIP 3 buys two a day,
// on top of the day's ten.
constexpr long long BOSS_OPEN_LEVEL = 12;
constexpr long long DAILY_TRIES = 10;

class WorldBossTryEdgeTest : public DevPlayerTest {
protected:
    long long storedAmount(const char* key) {
        return dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0))->get(key);
    }
    nlohmann::json serverTries() {
        return send(mid::WORLD_BOSS_GET_INFO, nlohmann::json::object())["self_info"]["1"];
    }
    error buy() {
        return wait([&](SelfPlayer::ResultCallback cb) { self->buyWorldBossTime(1, cb); });
    }
};

TEST_F(WorldBossTryEdgeTest, ATryCostsItsDaysPriceWithinTheVipCountOnceTheModeIsOpen) {
    const long long level = storedAmount("lev");
    ASSERT_GE(level, BOSS_OPEN_LEVEL);

    struct Case {
        const char* what;
        long long lev, crystal;
        long long code;
        long long bought;  // after
    };
    const Case cases[] = {
        {"a level below the mode", BOSS_OPEN_LEVEL - 1, 1000, dev::code::LEVEL_TOO_LOW, 0},
        {"one crystal short of the first", level, 49, dev::code::NOT_ENOUGH_CRYSTAL, 0},
        {"exactly the first's price", level, 50, 0, 1},
        {"one crystal short of the second", level, 99, dev::code::NOT_ENOUGH_CRYSTAL, 1},
        {"at the mode's level, exactly the second's price", BOSS_OPEN_LEVEL, 100, 0, 2},
        {"past the VIP level's count", level, 1000, 31004, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setAmount("lev", c.lev);
        setAmount("crystal", c.crystal);
        // The client starts from the store's figures.
        ASSERT_TRUE(client->login("dev").is_object());
        const nlohmann::json before = self->worldBossInfos_[1];
        if (c.code == 0) {
            EXPECT_EQ(buy(), error::OK);
            EXPECT_EQ(storedAmount("crystal"), 0);
        } else {
            const nlohmann::json answer = send(mid::WORLD_BOSS_BUY_CHALLENGE_TIMES, {{"boss_index", 1}});
            EXPECT_EQ(answer.value("error_code", 0LL), c.code) << answer.dump();
            EXPECT_EQ(answer.value("error_msg", "-"), "");
            EXPECT_EQ(storedAmount("crystal"), c.crystal);
            EXPECT_EQ(self->worldBossInfos_[1], before);
        }
        const nlohmann::json tries = serverTries();
        EXPECT_EQ(tries.value("buy_times", -1LL), c.bought);
        EXPECT_EQ(tries.value("challenge_times", -1LL), DAILY_TRIES + c.bought);
        EXPECT_EQ(self->worldBossInfos_[1].value("buy_times", 0LL), c.bought);
        EXPECT_EQ(self->worldBossInfos_[1].value("challenge_times", 0LL), DAILY_TRIES + c.bought);
        EXPECT_EQ(self->crystal, storedAmount("crystal"));
    }
    EXPECT_EQ(send(mid::WORLD_BOSS_BUY_CHALLENGE_TIMES, {{"boss_index", 9}}).value("error_code", 0LL),
              dev::code::BAD_REQUEST)
        << "a boss that is not one of the day's";
}

}  // namespace
}  // namespace ozu::test
