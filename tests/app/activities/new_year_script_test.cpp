// The shipped new-year scripts against a development server with a dated festival open: dev from
// the city's button through a fight to its result and back to the details with a challenge fewer
// (new_year_city_dev.json), then, the damage boss edited down to 80 % of its HP, box 1 claimed and
// an exchange made on the hub (new_year_box_dev.json); a new account is refused the fight for its
// level (new_year_new.json). The bag and the record equal the store after each.
#include <gtest/gtest.h>

#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_table.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu::test::new_year_script {
namespace {

constexpr long long TOKEN = 90010001;
constexpr long long ROW_1_GOODS = 40001047;

class NewYearScript : public testing::Test {
protected:
    void SetUp() override {
        const long long now = host.clock().now();
        host.server().scheduleActivity(1016, now - 60, now + 6 * 86400, 7, 1);
    }
    long long stored(const std::string& sql, long long player) {
        auto st = host.server().store().prepare(sql);
        st.bind(1, player);
        return st.step() ? st.integer(0) : 0;
    }
    long long storedItem(long long player, long long item) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, player).bind(2, item);
        return st.step() ? st.integer(0) : 0;
    }
    static SelfPlayer& self(ClientDriver& driver) {
        return *driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    }
    ClientDriver::Options as(const char* account) {
        ClientDriver::Options options;
        options.serverUrl = host.url();
        options.loginAccount = account;
        return options;
    }

    DevServerHost host;
};

TEST_F(NewYearScript, DevFightsFromTheCityThenClaimsTheFirstBoxAndExchanges) {
    long long player = 0;
    {
        ClientDriver driver(as("dev"));
        ShippedStepHooks hooks;
        hooks.serverClock = &host.clock();
        ASSERT_TRUE(runShippedSteps(driver, "new_year_city_dev.json", hooks));
        player = host.playerId("dev");
        // The result booked the fight's award itself: the answer carries no bag block.
        EXPECT_EQ(self(driver).getBackpack()->getItemNumByID(TOKEN), storedItem(player, TOKEN));
        EXPECT_GT(storedItem(player, TOKEN), 0);
        EXPECT_EQ(stored("SELECT fight_times FROM new_year_days WHERE player_id = ?", player), 1);
        EXPECT_EQ(self(driver).newYearMonsterInfos_["self_info"].value("daily_fight_times", -1LL), 1);
        EXPECT_GT(stored("SELECT best_damage FROM new_year_players WHERE player_id = ?", player), 0);
    }
    // A fifth of the boss gone, and enough tokens for the first exchange row.
    host.server().store().exec("UPDATE new_year_bosses SET hp = total_hp * 4 / 5 WHERE boss_index = 1");
    {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO items(player_id, item_id, num) VALUES(?, ?, 800)");
        st.bind(1, player).bind(2, TOKEN);
        st.run();
    }
    const long long goods = storedItem(player, ROW_1_GOODS);
    ClientDriver driver(as("dev"));
    ShippedStepHooks hooks;
    hooks.serverClock = &host.clock();
    ASSERT_TRUE(runShippedSteps(driver, "new_year_box_dev.json", hooks));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM new_year_boxes WHERE player_id = ? AND box = 1", player), 1);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM new_year_boxes WHERE player_id = ?", player), 1);
    EXPECT_EQ(host.server().received(mid::NEW_YEAR_MONSTER_EXCHANGE), 1);
    Backpack& bag = *self(driver).getBackpack();
    EXPECT_EQ(bag.getItemNumByID(TOKEN), storedItem(player, TOKEN));
    EXPECT_EQ(storedItem(player, TOKEN), 0);
    EXPECT_EQ(bag.getItemNumByID(ROW_1_GOODS), storedItem(player, ROW_1_GOODS));
    EXPECT_GT(storedItem(player, ROW_1_GOODS), goods);
}

TEST_F(NewYearScript, ANewAccountOpensTheHubAndTheDetailsAndIsRefusedTheFightForItsLevel) {
    {
        ClientDriver opening(as("first_new_year"));
        ASSERT_TRUE(runShippedSteps(opening, "guide_skip_new.json"));
        ASSERT_TRUE(opening.waitForNetwork(300));
    }
    ClientDriver driver(as("first_new_year"));
    ASSERT_TRUE(runShippedSteps(driver, "new_year_new.json"));
    const long long player = host.playerId("first_new_year");
    EXPECT_EQ(host.server().received(mid::NEW_YEAR_START_FIGHT), 1);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM new_year_sessions WHERE player_id = ?", player), 0);
    // The server's refusal for the level, on the details the team window closed back to.
    constexpr long long LEVEL_TOO_LOW = 20028;
    WindowPtr toast = driver.context().windowManager().getWindow("toast");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->openParams().value("message", ""),
              driver.context().tables().message->getContent(LEVEL_TOO_LOW));
    EXPECT_FALSE(driver.context().windowManager().isWindowOpen("select_team"));
    EXPECT_TRUE(driver.context().windowManager().isWindowOpen("new_year_details"));
    // The refused start spent no challenge.
    EXPECT_EQ(self(driver).newYearMonsterInfos_["self_info"].value("daily_fight_times", -1LL), 2);
}

}  // namespace
}  // namespace ozu::test::new_year_script
