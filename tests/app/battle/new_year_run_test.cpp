// The new-year boss fought as "dev" the way the scripted run fights it, with the festival opened in
// the store: the shared boss loses exactly the harm the client reported, the player's record keeps
// it.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "devserver/dev_store.h"
#include "engine/native/platform_info.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu::test {
namespace {

long long newYearField(DevServerHost& host, const char* sql) {
    auto st = host.server().store().prepare(sql);
    return st.step() ? st.integer(0) : -1;
}

TEST(NewYearRun, TheScriptedFightTakesTheReportedHarmOffTheSharedBoss) {
    if (!engine::isDebug()) GTEST_SKIP() << "the battle step needs a debug build";
    DevServerHost host;
    host.server().store().exec(
        "INSERT INTO activity_opens(activity_id, is_open, start_time, end_time) "
        "VALUES(1016, 1, 0, 0)");
    ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    ClientDriver driver(options);
    ASSERT_TRUE(runShippedSteps(driver, "new_year_dev.json"));

    const long long total = newYearField(host, "SELECT total_hp FROM new_year_bosses WHERE boss_index = 1");
    const long long left = newYearField(host, "SELECT hp FROM new_year_bosses WHERE boss_index = 1");
    const long long dealt = newYearField(host, "SELECT damage FROM new_year_players");
    ASSERT_GT(total, 0);
    EXPECT_GT(dealt, 0);
    EXPECT_EQ(left, total - dealt);
    EXPECT_EQ(host.server().received(mid::NEW_YEAR_FIGHT_RESULT), 1);
    EXPECT_EQ(newYearField(host, "SELECT COUNT(*) FROM new_year_sessions"), 0);
    EXPECT_EQ(WorldAdmin::running(), nullptr);
}

}  // namespace
}  // namespace ozu::test
