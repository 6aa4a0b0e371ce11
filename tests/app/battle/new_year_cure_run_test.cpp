// The new-year cure boss defended as "dev" the way the scripted run does it, on the fifth day of a
// festival opened in the store: the healers' healing above the boss's start reaches the player's
// record and the cure ranking, and the damage boss is left as it was.
#include <gtest/gtest.h>

#include "app/battle/world_admin.h"
#include "app/net/message_ids.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "engine/native/platform_info.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu::test {
namespace {

long long cureRunField(DevServerHost& host, const char* sql) {
    auto st = host.server().store().prepare(sql);
    return st.step() ? st.integer(0) : -1;
}

TEST(NewYearCureRun, TheScriptedDefenceCountsItsHealingForTheCureRanking) {
    if (!engine::isDebug()) GTEST_SKIP() << "the battle step needs a debug build";
    DevServerHost host;
    auto open = host.server().store().prepare(
        "INSERT INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(1016, 1, ?, ?)");
    open.bind(1, host.clock().now() - 4 * 86400 - 60).bind(2, host.clock().now() + 3 * 86400);
    open.run();
    ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    ClientDriver driver(options);
    ASSERT_TRUE(runShippedSteps(driver, "new_year_cure_dev.json"));

    const auto bossHp = host.server().tables().table("monster").number(80990002, "hp");
    ASSERT_TRUE(bossHp);
    const long long cured = cureRunField(host, "SELECT cure FROM new_year_players");
    EXPECT_GT(cured, 0);
    EXPECT_LE(cured, static_cast<long long>(*bossHp) - 10000000);
    EXPECT_EQ(cureRunField(host, "SELECT best_cure FROM new_year_players"), cured);
    EXPECT_EQ(cureRunField(host, "SELECT damage FROM new_year_players"), 0);
    EXPECT_EQ(cureRunField(host, "SELECT hp - total_hp FROM new_year_bosses WHERE boss_index = 1"), 0);
    EXPECT_EQ(host.server().received(mid::NEW_YEAR_FIGHT_RESULT), 1);
    EXPECT_EQ(cureRunField(host, "SELECT COUNT(*) FROM new_year_sessions"), 0);
    EXPECT_EQ(WorldAdmin::running(), nullptr);
}

}  // namespace
}  // namespace ozu::test
