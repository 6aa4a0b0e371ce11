// The new-year hub as the veteran meets it from the city: the time line and the attack progress in
// whole percents, the boxes closed, ready and claimed as the damage boss's HP says, a ready box
// claimed into the bag and the store, and a closed box's content tip while it is held.
#include <gtest/gtest.h>

#include "app/activities/windows/new_year_monster_window.h"
#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/model/backpack.h"
#include "app/player/player_fixture.h"
#include "devserver/dev_server.h"

namespace ozu::test {
namespace {

constexpr long long FESTIVAL_ID = 1016;

class NewYearMonsterWindowTest : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        const long long now = host.clock().now();
        host.server().scheduleActivity(FESTIVAL_ID, now - 60, now + 6 * 86400, 7, 1);
        context().dispatcher().dispatchEvent(Event(event::REFRESH_CHARGE_ACTIVITY));
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(client->frames(10));
    }
    // The boss with `left` of every 100 HP still standing.
    void setBossLeft(long long hp, long long total) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO new_year_bosses(boss_index, hp, total_hp) VALUES(1, ?, ?)");
        st.bind(1, hp).bind(2, total);
        st.run();
    }
    std::shared_ptr<NewYearMonsterWindow> openHub() {
        if (windows().isWindowOpen("new_year_monster")) windows().closeWindow("new_year_monster");
        EXPECT_TRUE(client->frames(5));
        EXPECT_TRUE(client->tap("main_building_main/new_year_monster_btn"));
        EXPECT_TRUE(client->waitForWindow("new_year_monster"));
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->frames(10));
        return std::dynamic_pointer_cast<NewYearMonsterWindow>(windows().getWindow("new_year_monster"));
    }
    long long storedItem(long long item) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self().playerID.value_or(0)).bind(2, item);
        return st.step() ? st.integer(0) : 0;
    }
};

TEST_F(NewYearMonsterWindowTest, TheProgressOpensTheBoxesAndAReadyBoxIsClaimedIntoTheBag) {
    setBossLeft(70, 100);
    auto hub = openHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->progress(), 30) << "30 %, not 31";
    EXPECT_EQ(label("new_year_monster", "progress_text"), "30%");
    EXPECT_EQ(hub->stage(), 1);
    EXPECT_EQ(label("new_year_monster", "battle_text"), tr("GO_TO_CAMPAIGN"));
    EXPECT_NE(label("new_year_monster", "time_text"), tr("FOREVER"));
    EXPECT_EQ(hub->boxState(1), 1);
    for (int box = 2; box <= 5; ++box) EXPECT_EQ(hub->boxState(box), 0) << box;
    ASSERT_TRUE(client->screenshot("new_year_monster_hub"));

    // A closed box shows what it holds while pressed, and nothing once let go.
    press("new_year_monster/box_3");
    ASSERT_TRUE(client->frames(2));
    EXPECT_TRUE(hub->getChildByName("tips"));
    ASSERT_TRUE(client->screenshot("new_year_monster_box_tip"));
    release();
    ASSERT_TRUE(client->frames(2));
    EXPECT_FALSE(hub->getChildByName("tips"));

    const long long item = 50001009;  // box 1 gives 4
    const long long before = self().getBackpack()->getItemNumByID(item);
    ASSERT_TRUE(client->tap("new_year_monster/box_1"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(hub->boxState(1), 2);
    EXPECT_EQ(self().getBackpack()->getItemNumByID(item), before + 4);
    EXPECT_EQ(self().getBackpack()->getItemNumByID(item), storedItem(item));
    if (windows().isWindowOpen("award")) windows().closeWindow("award");
    // A claimed box takes no more presses: nothing more is asked for.
    const int claims = host.server().received(mid::NEW_YEAR_MONSTER_AWARD);
    ASSERT_TRUE(client->tap("new_year_monster/box_1"));
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(host.server().received(mid::NEW_YEAR_MONSTER_AWARD), claims);

    // Opened again it still shows box 1 claimed; a boss without HP shows 0 % and no box ready.
    setBossLeft(0, 0);
    hub = openHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->progress(), 0);
    EXPECT_EQ(hub->boxState(1), 2);
    EXPECT_EQ(hub->boxState(2), 0);
}

TEST_F(NewYearMonsterWindowTest, TheStageFollowsTheDayAndTheDamageBossesHp) {
    // Day 3 with the damage boss fallen: the second stage's background.
    const long long now = host.clock().now();
    host.server().scheduleActivity(FESTIVAL_ID, now - 2 * 86400 - 60, now + 4 * 86400, 7, 1);
    setBossLeft(0, 100);
    auto hub = openHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->stage(), 2);
    EXPECT_EQ(hub->progress(), 100);
    for (int box = 1; box <= 5; ++box) EXPECT_EQ(hub->boxState(box), 1) << box;
    ASSERT_TRUE(client->screenshot("new_year_monster_stage_2"));

    // The buttons lead on to the details (with the record) and to the exchange.
    ASSERT_TRUE(client->tap("new_year_monster/battle_btn"));
    ASSERT_TRUE(client->waitForWindow("new_year_details"));
    EXPECT_TRUE(windows().getWindow("new_year_details")->openParams().contains("self_info"));
}

}  // namespace
}  // namespace ozu::test
