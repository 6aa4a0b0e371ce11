// The heads-up display of a stage the server opened: the clock label as the frames pass and the
// wave counter against the stage's battle row.
#include <gtest/gtest.h>

#include "app/tables/app_tables.h"
#include "app/tables/battle_table.h"
#include "app/tables/campaign_table.h"
#include "battle_fixture.h"
#include "lib/battle/entity/model_admin_normal.h"

namespace ozu::test {
namespace {

using HudStateTest = DevBattleFixture;

TEST_F(HudStateTest, TheClockAndTheWaveCounterShowTheWorldOfTheOpenedStage) {
    auto admin = startStage(false);
    auto st = server.server().store().prepare("SELECT campaign_id FROM fight_sessions");
    ASSERT_TRUE(st.step());
    const long long stage = st.integer(0);
    const auto fight = static_cast<int64_t>(shippedAppTables().campaign->fightID(stage));
    int waves = 0;
    for (const auto& wave : *shippedAppTables().battle->monsters(fight)) waves += wave.empty() ? 0 : 1;
    ASSERT_GT(waves, 1);
    EXPECT_EQ(driver->labelText("wave_text").value_or(""), "1 / " + std::to_string(waves));

    // The clock is redrawn on each whole second of logic frames.
    admin->stop();
    const std::pair<int, const char*> clock[] = {{30, "01:29"},   {1770, "00:31"}, {1800, "00:30"},
                                                 {1830, "00:29"}, {2670, "00:01"}, {2700, "00:00"}};
    for (const auto& [count, text] : clock) {
        admin->world().count = count;
        ASSERT_TRUE(driver->frames(1));
        EXPECT_EQ(driver->labelText("time_num").value_or(""), text) << count;
    }
}

}  // namespace
}  // namespace ozu::test
