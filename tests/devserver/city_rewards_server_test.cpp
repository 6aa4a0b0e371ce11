// The development server's zombie taps and online reward: what it grants, what it refuses, and
// that a refusal keeps the store as it was.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "app/net/message_ids.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/fixed_random.h"
#include "support/player_server_test.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// Each test writes a player's zombie or online-reward state, or lets the server set it up, then
// sends a message through the same server and compares the answer with what the store holds. Time
// comes from the host's clock, which moves when a test advances it, so waits of minutes or days
// cost nothing and boundaries can be hit to the second. Zombie tests set counters with setRecord
// before tapping, while the online-reward tests start from an info request, because that request
// starts the timer they measure.
class CityRewardsServerTest : public PlayerServerTest {
protected:
    long long now() { return host.clock().now(); }
};

// The shipped settings: 10 mana and 3 crystal rewards a day, one zombie per 30 minutes.
TEST_F(CityRewardsServerTest, AZombieTapIsTakenOnlyWhileTheClientsRuleSeesOneGlowing) {
    // The rows sit on both sides of the 30-minute period. At 29 minutes nothing has appeared, at
    // 30 one has, and a stored zombie can be tapped with no time run at all. In the last row five
    // wait and 300 minutes have passed, so the spent daily counts of 10 and 3 are the sole reason
    // to refuse.
    struct Case {
        const char* what;
        long long mana, crystal, waiting, minutesAgo;
        bool taken;
    } cases[] = {
        {"none waiting, 29 minutes on", 0, 0, 0, 29, false},
        {"none waiting, 30 minutes on", 0, 0, 0, 30, true},
        {"one waiting at the refresh", 0, 0, 1, 0, true},
        {"the day's rewards all taken", 10, 3, 5, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRecord("_daily_mana_zombie", c.mana);
        setRecord("_daily_crystal_zombie", c.crystal);
        setRecord("_zombie_num", c.waiting);
        setRecord("_zombie_refresh_time", now() - c.minutesAgo * 60);
        // Both balances go back to known values in each round, because a tap taken in an earlier
        // row has already raised one of them.
        setRecord("mana", 100);
        setRecord("crystal", 50);
        const nlohmann::json a = send(mid::ZOMBIE_CLICK);
        if (!c.taken) {
            ASSERT_TRUE(a.contains("error_code")) << a.dump();
            EXPECT_FALSE(a.contains("economy_"));
            EXPECT_EQ(record("mana"), 100);
            EXPECT_EQ(record("crystal"), 50);
            EXPECT_EQ(record("_daily_mana_zombie"), c.mana);
            EXPECT_EQ(record("_zombie_num"), c.waiting);
            continue;
        }
        ASSERT_FALSE(a.contains("error_code")) << a.dump();
        // No draw is fixed in this test, so the kind is read from the answer, and the checks below
        // follow whichever balance and daily count it names.
        const bool mana = a["award"].value("item", "") == "mana";
        EXPECT_EQ(record("mana"), mana ? 100 + a["award"].value("num", 0LL) : 100);
        EXPECT_EQ(record("crystal"), mana ? 50 : 50 + a["award"].value("num", 0LL));
        // The rows that are taken start with both daily counts at 0, so one tap must leave exactly
        // 1.
        EXPECT_EQ(record(mana ? "_daily_mana_zombie" : "_daily_crystal_zombie"), 1);
        EXPECT_EQ(a["zombie_info"].value("zombie_num", -1LL), record("_zombie_num"));
        EXPECT_EQ(a["economy_"].value(mana ? "mana" : "crystal", -1LL), record(mana ? "mana" : "crystal"));
    }
}

TEST_F(CityRewardsServerTest, ATapUsesUpOneWaitingZombieAndKeepsThePeriodAlreadyRun) {
    setRecord("_daily_mana_zombie", 0);
    setRecord("_daily_crystal_zombie", 0);
    setRecord("_zombie_num", 0);
    // Two periods and ten minutes ago: two glow, and the ten minutes count towards the third.
    setRecord("_zombie_refresh_time", now() - 70 * 60);
    // 70 minutes hold two full periods of 30 with 10 left over. The tap adds two zombies, uses one
    // and moves the refresh time forward by 60 minutes, not to now, or the 10 minutes would be
    // lost.
    ASSERT_FALSE(send(mid::ZOMBIE_CLICK).contains("error_code"));
    EXPECT_EQ(record("_zombie_num"), 1);
    EXPECT_EQ(record("_zombie_refresh_time"), now() - 10 * 60);
    ASSERT_FALSE(send(mid::ZOMBIE_CLICK).contains("error_code"));
    EXPECT_EQ(record("_zombie_num"), 0);
    EXPECT_TRUE(send(mid::ZOMBIE_CLICK).contains("error_code"));
    // The 10 minutes kept from before and these 20 make one full period, so a zombie waits again
    // although the last refused tap was just now.
    host.clock().advance(20 * 60);
    EXPECT_FALSE(send(mid::ZOMBIE_CLICK).contains("error_code"));
}

// A draw below the mana share of what is left gives mana; once mana is all taken, crystals.
TEST_F(CityRewardsServerTest, TheRewardKindIsOneThatStillHasRewardsToday) {
    // With nothing taken, the mana share is 10 of 13, about 0.77, so 0.0 gives mana and 0.99 gives
    // crystal. With mana used up the share is 0 and even 0.0 is not below it. With crystals used
    // up it is 1 and 0.99 still gives mana.
    struct Case {
        long long manaTaken, crystalTaken;
        double draw;
        const char* kind;
    } cases[] = {
        {0, 0, 0.0, "mana"},
        {0, 0, 0.99, "crystal"},
        {10, 0, 0.0, "crystal"},
        {0, 3, 0.99, "mana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.manaTaken) + "/" + std::to_string(c.crystalTaken));
        setRecord("_daily_mana_zombie", c.manaTaken);
        setRecord("_daily_crystal_zombie", c.crystalTaken);
        // Waiting zombies are stored directly, so the tap does not depend on the refresh time and
        // the draw alone decides the outcome.
        setRecord("_zombie_num", 3);
        host.server().setRandom(std::make_shared<FixedRandom>(std::deque<double>{c.draw}));
        const nlohmann::json a = send(mid::ZOMBIE_CLICK);
        ASSERT_FALSE(a.contains("error_code")) << a.dump();
        EXPECT_EQ(a["award"].value("item", ""), c.kind);
    }
}

TEST_F(CityRewardsServerTest, TheOnlineRewardIsGivenOnceItsTimeIsUpAndNeverTwice) {
    const nlohmann::json info = send(mid::GET_ONLINE_GIFT_INFO);
    ASSERT_FALSE(info.contains("error_code")) << info.dump();
    // A missing field reads as -2, since -1 is a real answer meaning that no reward is left today.
    const long long need = info.value("need_time", -2LL);
    ASSERT_GT(need, 0);
    EXPECT_EQ(info.value("count", -1LL), 0);
    EXPECT_EQ(info.value("server_time", 0LL) - info.value("start_time", 0LL), 0);

    // Early: refused, nothing granted.
    host.clock().advance(need - 1);
    nlohmann::json early = send(mid::GET_ONLINE_GIFT_AWARD);
    EXPECT_EQ(early.value("error_code", 0LL), 37202);
    EXPECT_EQ(record("_online_gift_count"), 0);

    // This second brings the wait to exactly need_time, so the boundary itself counts as due.
    host.clock().advance(1);
    const nlohmann::json claimed = send(mid::GET_ONLINE_GIFT_AWARD);
    ASSERT_FALSE(claimed.contains("error_code")) << claimed.dump();
    ASSERT_EQ(claimed["awards"].size(), 1u);
    const long long item = claimed["awards"][0].value("table_id", 0LL);
    // Sums the rows for the item, as the count may be spread over several. COALESCE turns the null
    // sum of no rows into 0.
    auto count = [this](long long id) {
        auto st = host.server().store().prepare(
            "SELECT COALESCE(SUM(num), 0) FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, player).bind(2, id);
        return st.step() ? st.integer(0) : -1;
    };
    const long long before = count(item) - claimed["awards"][0].value("item_num", 0LL);
    const long long held = count(item);
    EXPECT_GT(held, before);

    // At once again: the next reward's time starts now, so the same claim is refused.
    const nlohmann::json again = send(mid::GET_ONLINE_GIFT_AWARD);
    EXPECT_EQ(again.value("error_code", 0LL), 37202);
    EXPECT_EQ(count(item), held);
    const nlohmann::json next = send(mid::GET_ONLINE_GIFT_INFO);
    EXPECT_EQ(next.value("count", -1LL), 1);
    EXPECT_EQ(next.value("start_time", 0LL), now());
}

TEST_F(CityRewardsServerTest, AfterTheLastRewardTheInfoSaysMinusOneAndClaimsAreRefused) {
    // Three claims use up the day's schedule. The wait is read anew in each round because it
    // belongs to the next reward.
    for (int i = 0; i < 3; ++i) {
        const long long need = send(mid::GET_ONLINE_GIFT_INFO).value("need_time", -2LL);
        ASSERT_GT(need, 0) << i;
        host.clock().advance(need);
        ASSERT_FALSE(send(mid::GET_ONLINE_GIFT_AWARD).contains("error_code")) << i;
    }
    EXPECT_EQ(send(mid::GET_ONLINE_GIFT_INFO).value("need_time", 0LL), -1);
    host.clock().advance(3600);
    // An hour later the code is still 37203 and not the 37202 of an early claim: waiting longer
    // does not help until the day changes.
    EXPECT_EQ(send(mid::GET_ONLINE_GIFT_AWARD).value("error_code", 0LL), 37203);
    // The next game day starts the schedule again, counting from the day's first request.
    host.clock().advance(24 * 3600);
    const nlohmann::json fresh = send(mid::GET_ONLINE_GIFT_INFO);
    EXPECT_EQ(fresh.value("count", -1LL), 0);
    EXPECT_GT(fresh.value("need_time", 0LL), 0);
    EXPECT_EQ(fresh.value("start_time", 0LL), now());
}

}  // namespace
}  // namespace ozu::test
