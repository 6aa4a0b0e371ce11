// The new-year team window and its buffs: the buff window comes up by itself over the team window
// in its new-year mode, a held plus repeats against the frames up to the highest level and no
// further, a purchase leaves the kept record and the crystals equal to the store, and owned levels
// are never sold back.
#include <gtest/gtest.h>

#include "app/activities/windows/new_year_buffs_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/helpers/window_openers.h"
#include "app/player/player_fixture.h"
#include "devserver/dev_server.h"

namespace ozu::test {
namespace {

class NewYearBuffsWindowTest : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        host.server().scheduleActivity(1016, host.clock().now() - 60, host.clock().now() + 6 * 86400, 7, 1);
        bool done = false;
        self().getNewYearMonsterInfo([&] { done = true; });
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(done);
    }
    std::shared_ptr<NewYearBuffsWindow> openTeam() {
        openSelectTeamWindowAsync({{"type", wire(SelectTeamType::NEW_YEAR_MONSTER)},
                                   {"campaignType", wire(CampaignType::NIAN_BOSS)},
                                   {"campaignID", 91001},
                                   {"nowProgress", 1}},
                                  false);
        EXPECT_TRUE(client->waitForWindow("select_team", 300));
        EXPECT_TRUE(client->waitForWindow("new_year_buffs", 60)) << "the buffs come up by themselves";
        EXPECT_TRUE(client->frames(15));
        return std::dynamic_pointer_cast<NewYearBuffsWindow>(windows().getWindow("new_year_buffs"));
    }
    long long shown(const NewYearBuffsWindow& w, std::size_t row) { return w.cart().rows()[row].shown(); }
};

TEST_F(NewYearBuffsWindowTest, AHeldPlusRepeatsToTheHighestLevelAndTheBuyIsKept) {
    store("crystal", 1000);
    self().crystal = 1000;
    auto buffs = openTeam();
    ASSERT_TRUE(buffs);
    EXPECT_EQ(label("select_team", "new_year_attention"), tr("NIANSHOU_ATTENTION_1"));
    EXPECT_EQ(label("new_year_buffs", "level_1"), "0/20");

    // One step on the press; the repeat starts a second later at 0.05 s a tick.
    press("new_year_buffs/plus_1");
    ASSERT_TRUE(client->frames(1));
    EXPECT_EQ(shown(*buffs, 0), 1);
    ASSERT_TRUE(client->frames(29));  // 1 s
    EXPECT_EQ(shown(*buffs, 0), 1);
    ASSERT_TRUE(client->frames(15));  // 1.5 s: ticks at 1.05 .. 1.5
    EXPECT_EQ(shown(*buffs, 0), 10);
    ASSERT_TRUE(client->frames(15));  // 2 s: 20 reached at 1.95 s and no further
    EXPECT_EQ(shown(*buffs, 0), 20);
    // The next tick finds the bound and ends the repeat.
    ASSERT_TRUE(client->frames(3));
    EXPECT_FALSE(buffs->repeating());
    ASSERT_TRUE(client->screenshot("new_year_buffs_held"));
    release();
    ASSERT_TRUE(client->frames(30));
    EXPECT_EQ(shown(*buffs, 0), 20);
    EXPECT_EQ(label("new_year_buffs", "cost_text"), "200");

    ASSERT_TRUE(client->tap("new_year_buffs/buy_btn"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("new_year_buffs"));
    EXPECT_EQ(self().newYearMonsterInfos_["self_info"]["buffs"], nlohmann::json::parse("[20,0,0]"));
    EXPECT_EQ(stored("crystal"), 800);
    EXPECT_EQ(self().crystal, stored("crystal"));

    // Opened again: the owned row is at its bound both ways, the others start at nothing.
    ASSERT_TRUE(client->tap("select_team/buff_btn"));
    ASSERT_TRUE(client->waitForWindow("new_year_buffs"));
    ASSERT_TRUE(client->frames(10));
    buffs = std::dynamic_pointer_cast<NewYearBuffsWindow>(windows().getWindow("new_year_buffs"));
    ASSERT_TRUE(buffs);
    EXPECT_FALSE(buffs->cart().canStep(0, true));
    EXPECT_FALSE(buffs->cart().canStep(0, false));
    EXPECT_EQ(label("new_year_buffs", "level_1"), "20/20");
    // Nothing to buy closes without a request.
    const int sent = host.server().received(mid::NEW_YEAR_BUY_BUFF);
    buffs->tapBuy();
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("new_year_buffs"));
    EXPECT_EQ(host.server().received(mid::NEW_YEAR_BUY_BUFF), sent);
}

}  // namespace
}  // namespace ozu::test
