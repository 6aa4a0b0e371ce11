// The world boss fought as "dev" the way the scripted run fights it, inside the boss's hours on the
// development server's clock: the store's boss loses exactly the damage the client reported, as
// the server bounded it, and the client's records equal the store's.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "devserver/dev_store.h"
#include "engine/native/platform_info.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu::test {
namespace {

// 2026-01-01 at 12:30 at UTC+8, inside the first boss's hours.
constexpr long long IN_BOSS_HOURS = 1767225600 + 4 * 3600 + 1800;

long long storedBossHp(DevServerHost& host) {
    auto st = host.server().store().prepare("SELECT hp FROM world_bosses WHERE boss_index = 1");
    return st.step() ? st.integer(0) : -1;
}

TEST(WorldBossRun, TheScriptedFightTakesTheReportedDamageOffTheStoredBoss) {
    if (!engine::isDebug()) GTEST_SKIP() << "the battle step needs a debug build";
    DevServerHost host(IN_BOSS_HOURS);
    ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    ClientDriver driver(options);
    ASSERT_TRUE(runShippedSteps(driver, "world_boss_dev.json"));
    SelfPlayer& self = *driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    const nlohmann::json& boss = self.worldBossInfos_[1];
    const long long total = boss.value("total_hp", 0LL);
    const long long dealt = boss.value("damage", -1LL);
    ASSERT_GT(total, 0);
    EXPECT_GT(dealt, 0);
    EXPECT_EQ(storedBossHp(host), total - dealt);
    EXPECT_EQ(boss.value("hp", -1LL), storedBossHp(host));
    EXPECT_EQ(WorldAdmin::running(), nullptr);
}

}  // namespace
}  // namespace ozu::test
