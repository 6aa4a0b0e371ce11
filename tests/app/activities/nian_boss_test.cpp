// The new-year boss model: how it reads a boss answer against a scripted server, and the boss's
// challenges, sweeps and purchases against the development server.
#include <gtest/gtest.h>

#include <optional>

#include "app/activities/models/nian_boss.h"
#include "app/core/event_dispatcher.h"
#include "app/model/dev_player_fixture.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Runs the model against answers written in the test, so odd number formats and refusals can be
// fed to it one at a time.
class NianBossModelTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"), nullptr, nullptr);
        boss = services->models->load<NianBoss>(ModelType::NIAN_BOSS);
    }
    void reply(int mid, nlohmann::json body) {
        // The body is moved into the handler because it is needed after this call returns,
        // whenever a request comes in. Tests call this again for the same message id and count on
        // the newest body being served.
        fake.on(mid, [body = std::move(body)](const auto&) { return FakeGameServer::json(body); });
    }
    std::optional<error> load(nlohmann::json answer) {
        reply(mid::NIAN_BOSS, std::move(answer));
        // The callback writes to this local, so the function has to pump until it has run. If it
        // never does, the empty result fails the caller's comparison with error::OK.
        std::optional<error> out;
        boss->loadNianBoss([&](error e) { out = e; });
        services->pumpUntil([&] { return out.has_value(); });
        return out;
    }

    // Members are destroyed in reverse order, so the services go before the server they talk to.
    // Keep this declared first.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    NianBoss* boss = nullptr;
};

TEST_F(NianBossModelTest, TheBossAnswerIsCappedFlooredAndLookedUpByANumericId) {
    // HP above 1000000 is shown as 1000000, and 999999 stays as it is. The id may come as a number
    // or as numeric text, so "2" finds the same kind of entry as 1 or 3. An id with no entry, 99,
    // gives no model and no monster, yet the rest of the answer is still read.
    struct Case {
        nlohmann::json brave;
        nlohmann::json id;
        long long shownBrave;
        std::optional<long long> model, monster;
    } cases[] = {
        {2500000, 1, 1000000, 81000014, 80110500},
        {999999, "2", 999999, 81000015, 80210500},
        {1000000.7, 3, 1000000, 81000016, 80310500},
        {5, 99, 5, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.dump());
        ASSERT_EQ(load({{"total_hurt", 1234.9},
                        {"challenge_times", 2},
                        {"buy_times", 1},
                        {"boss_info", {{"boss_brave", c.brave}, {"boss_id", c.id}, {"fire_num", 4}}}}),
                  error::OK);
        EXPECT_EQ(boss->bossBrave(), c.shownBrave);
        EXPECT_EQ(boss->modelId(), c.model);
        EXPECT_EQ(boss->monsterId(), c.monster);
        // Fractions are cut off, not rounded: 1234.9 reads as 1234.
        EXPECT_EQ(boss->totalDamage(), 1234);
        EXPECT_EQ(boss->fireNum(), 4);
    }
}

TEST_F(NianBossModelTest, RefusedAnswersLeaveTheBossAsItWasAndAFailedSweepCallsNothing) {
    // Puts known values in the model, so that the checks after each refusal can tell kept values
    // from reset ones.
    ASSERT_EQ(load({{"total_hurt", 10},
                    {"challenge_times", 2},
                    {"boss_info", {{"boss_id", 1}, {"boss_brave", 50}}}}),
              error::OK);
    // error::OK here does not mean the server granted the request, so a caller can't tell a
    // refusal from the callback's argument alone.
    EXPECT_EQ(load({{"error_code", 20002}}), error::OK) << "the callback hears a refusal";
    EXPECT_EQ(boss->challengeTimes(), 2);
    EXPECT_EQ(boss->bossId(), 1);

    reply(mid::NIAN_BOSS_SWEEP, {{"error_code", 20029}});
    int called = 0;
    boss->doSweep({}, [&](error, const nlohmann::json&) { ++called; });
    // A refused sweep never calls back, so the wait is for the backend to have no live request.
    // Waiting on the callback would not end by itself.
    services->pumpUntil([&] { return services->backend->liveRequests() == 0; });
    EXPECT_EQ(called, 0);
    EXPECT_EQ(boss->challengeTimes(), 2);
    EXPECT_EQ(boss->totalDamage(), 10);
    // No sweep has succeeded yet, so there is still no damage to show, which is different from a
    // damage of 0.
    EXPECT_FALSE(boss->theDamage());

    // This answer carries no challenge count, so the model itself takes one off, from 2 to 1. The
    // rank sits beside boss_info, not in it, and pre_info comes back unchanged from perpose().
    reply(mid::NIAN_BOSS_SWEEP,
          {{"total_rank", 3},
           {"boss_info", {{"total_hurt", "60.5"}, {"damage", 50.9}, {"pre_info", {{"x", 1}}}}}});
    boss->doSweep({}, [&](error, const nlohmann::json&) { ++called; });
    services->pumpUntil([&] { return services->backend->liveRequests() == 0; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(boss->challengeTimes(), 1);
    // 60 fits both the "60.5" sent and the 10 held before plus the 50 dealt, so this line does not
    // tell the two apart.
    EXPECT_EQ(boss->totalDamage(), 60);
    EXPECT_EQ(boss->theDamage(), 50);
    EXPECT_EQ(boss->totalRank(), 3);
    EXPECT_EQ(boss->perpose(), nlohmann::json({{"x", 1}}));
}

class NianBossServerTest : public DevPlayerTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the client used below comes from it.
        DevPlayerTest::SetUp();
        boss = client->models->load<NianBoss>(ModelType::NIAN_BOSS);
        // Loading here gives each test the server's starting values, and the assertion stops a
        // test whose load never answered.
        std::optional<error> done;
        boss->loadNianBoss([&](error e) { done = e; });
        ASSERT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
    }
    // A challenge with the given team, or a sweep without one; the answer, null when refused.
    nlohmann::json fight(nlohmann::json fields) {
        // Starts as null and stays so when the sweep is refused, because doSweep then skips its
        // callback. settle() has to come before the return, while the callback can still write
        // here.
        nlohmann::json out;
        boss->doSweep(fields, [&](error, const nlohmann::json& a) { out = a; });
        settle();
        return out;
    }
    NianBoss* boss = nullptr;
};

TEST_F(NianBossServerTest, ChallengesAndSweepsRunOutAtTheLastAndTheBattleSetsTheDamage) {
    EXPECT_EQ(boss->challengeTimes(), 3);
    EXPECT_EQ(boss->bossId(), 1);
    EXPECT_EQ(boss->bossBrave(), 1000000);
    EXPECT_EQ(boss->canSweep(), 0);

    const std::size_t logged = host.logCount("new-year boss sweep");
    // No team has fought yet, so there is none for the sweep to fall back on. The refusal costs no
    // challenge: the first real fight below still leaves 2 of 3.
    expectRefused(mid::NIAN_BOSS_SWEEP, {}, dev::code::BAD_REQUEST);
    EXPECT_EQ(host.logCount("new-year boss sweep"), logged + 1) << "a sweep with no team is logged";

    const nlohmann::json first = fight({{"formation", teamText()}});
    ASSERT_TRUE(first.is_object());
    const long long dealt = first["boss_info"].value("damage", 0LL);
    EXPECT_GT(dealt, 0) << "the team hurt the boss";
    EXPECT_EQ(boss->theDamage(), dealt);
    // This is the first fight, so the total equals its damage alone.
    EXPECT_EQ(boss->totalDamage(), dealt);
    EXPECT_EQ(boss->challengeTimes(), 2);

    ASSERT_TRUE(fight({}).is_object()) << "a sweep fights with the last team";
    ASSERT_TRUE(fight({}).is_object()) << "the last challenge";
    EXPECT_EQ(boss->challengeTimes(), 0);
    const auto total = boss->totalDamage();
    // A team is on record by now, so the same empty request is refused for the used-up challenges
    // and no longer as a bad request.
    expectRefused(mid::NIAN_BOSS_SWEEP, {}, dev::code::NO_USES_LEFT);
    EXPECT_TRUE(fight({}).is_null()) << "one past the last";
    EXPECT_EQ(boss->challengeTimes(), 0);
    EXPECT_EQ(boss->totalDamage(), total);

    // The server's own record agrees with the model's.
    std::optional<error> done;
    // Up to here the model's values came from the fight answers. A fresh load replaces them with
    // what the server holds.
    boss->loadNianBoss([&](error e) { done = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
    EXPECT_EQ(boss->totalDamage(), total);
    // All three fights wore down the same boss, so its remaining HP is the full 1000000 less the
    // summed damage.
    EXPECT_EQ(boss->bossBrave(), 1000000 - *total);
    EXPECT_EQ(boss->canSweep(), 1);
    EXPECT_EQ(boss->totalRank(), 1);
}

TEST_F(NianBossServerTest, AChallengeIsBoughtAtItsPriceAndOnlyThreeTimesADay) {
    constexpr long long PRICE = 50;
    auto buy = [&] {
        std::optional<error> e;
        boss->buyTimes([&](error r) { e = r; });
        settle();
        return e;
    };
    // One crystal short of the price, the nearest amount that must still be refused.
    setAmount("crystal", PRICE - 1);
    expectRefused(mid::NIAN_BOSS_BUY_TIMES, {}, dev::code::NOT_ENOUGH_CRYSTAL);
    // Unlike doSweep, buyTimes calls back on a refusal too, so only the unchanged counts below
    // show that nothing was bought.
    ASSERT_EQ(buy(), error::OK) << "a refusal still calls back";
    EXPECT_EQ(boss->challengeTimes(), 3) << "and changes nothing";
    EXPECT_EQ(boss->buyBossTimes(), 0);

    // Exactly enough for three purchases: 150 falls to 100, 50 and 0, with the model's crystals
    // matched to the store after each.
    setAmount("crystal", PRICE * 3);
    for (long long n = 1; n <= 3; ++n) {
        ASSERT_EQ(buy(), error::OK);
        EXPECT_EQ(boss->buyBossTimes(), n);
        EXPECT_EQ(boss->challengeTimes(), 3 + n);
        EXPECT_EQ(self->crystal, storedAmount("crystal"));
    }
    EXPECT_EQ(storedAmount("crystal"), 0);
    // One more price is put back, so the refusal can only be for the daily limit and not for
    // missing crystals.
    setAmount("crystal", PRICE);
    expectRefused(mid::NIAN_BOSS_BUY_TIMES, {}, dev::code::NO_USES_LEFT);

    // A new game day brings the day's challenges back and the purchases to none.
    host.clock().advance(86400);
    std::optional<error> done;
    boss->loadNianBoss([&](error e) { done = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
    EXPECT_EQ(boss->challengeTimes(), 3);
    EXPECT_EQ(boss->buyBossTimes(), 0);
}

}  // namespace
}  // namespace ozu::test
