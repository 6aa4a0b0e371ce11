// The campaign battle against a development server: waves with the next-wave button or automatic
// play, the result on the server, the victory window and the way back to the city.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/battle/campaign_battle_scene.h"
#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/core/subscription.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/player_table.h"
#include "app/ui/window_manager.h"
#include "battle_fixture.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// Plays the three waves of a campaign stage through the fixture's driver. startStage(false) leaves
// the move to the next wave to a tap on next_wave, startStage(true) lets the waves follow by
// themselves. runToEnd finishes a wave, after which the timing tests count frames and check a
// little before and after each expected moment, at 30 frames a second. The other tests wait for
// the victory window or the alert, go back to MainScene, and check what the fight left in the
// server's store, the bag or the player model.
class CampaignSceneTest : public DevBattleFixture {
protected:
    // static_cast checks nothing at run time, so the admin must still hold a scene, and it must be
    // a CampaignBattleScene.
    CampaignBattleScene& scene(WorldAdmin& admin) {
        return static_cast<CampaignBattleScene&>(*admin.scene());
    }
};

TEST_F(CampaignSceneTest, AfterTheFirstWaveTheButtonStartsTheNextThreeSecondsAfterTheTap) {
    auto admin = startStage(false);
    ASSERT_TRUE(runToEnd(*admin));
    EXPECT_EQ(wave(*admin), 1);
    ASSERT_TRUE(driver->waitUntilShown("next_wave", 5));
    ASSERT_TRUE(driver->tap("next_wave"));
    EXPECT_FALSE(scene(*admin).nextbtn()) << "one tap takes the button away";
    EXPECT_TRUE(scene(*admin).nextMoving);
    // Three seconds are 90 frames: 86 after the tap wave 1 still stands, and 4 more reach 90, when
    // wave 2 must have begun.
    ASSERT_TRUE(driver->frames(86));
    EXPECT_EQ(wave(*admin), 1);
    ASSERT_TRUE(driver->frames(4));
    EXPECT_EQ(wave(*admin), 2);
    EXPECT_FALSE(admin->ended());
    EXPECT_TRUE(admin->hasLogicLoop()) << "the next wave runs";
}

// The next wave starts on a clean field: the death effects of the wave fought are gone.
TEST_F(CampaignSceneTest, TheNextWaveRemovesTheDeathEffectsOfTheWaveFought) {
    auto admin = startStage(false);
    ASSERT_TRUE(runToEnd(*admin));
    CampaignBattleScene& s = scene(*admin);
    auto effect =
        ViewSpine::create("skeletons/common/fx_ui_bag001.json", "skeletons/common/fx_ui_bag001.atlas", 1);
    s.unitLayer1()->addChild(effect, 1);
    // The effect is entered in both places the clean-up has to reach, the node tree and the
    // dieSpine list. The test keeps its own pointer, so it can still ask for the parent after the
    // scene has let go.
    s.dieSpine().push_back(effect);
    ASSERT_TRUE(driver->waitUntilShown("next_wave", 5));
    ASSERT_TRUE(driver->tap("next_wave"));
    ASSERT_TRUE(driver->frames(90));
    // Stops here if the wave did not change, since the checks below mean something only after the
    // change.
    ASSERT_EQ(wave(*admin), 2);
    EXPECT_TRUE(s.dieSpine().empty());
    EXPECT_EQ(effect->getParent(), nullptr);
}

TEST_F(CampaignSceneTest, AutomaticPlayRunsOffAfterOneSecondAndStartsTheWaveThreeSecondsLater) {
    auto admin = startStage(true);
    ASSERT_TRUE(runToEnd(*admin));
    EXPECT_FALSE(scene(*admin).nextbtn()) << "no button in automatic play";
    // One second is 30 frames, bracketed by 28 and 28 + 4 = 32. The next wave is due 90 frames
    // later, at 120, bracketed by 32 + 85 = 117 and 121.
    ASSERT_TRUE(driver->frames(28));
    EXPECT_FALSE(scene(*admin).nextMoving);
    ASSERT_TRUE(driver->frames(4));
    EXPECT_TRUE(scene(*admin).nextMoving);
    ASSERT_TRUE(driver->frames(85));
    EXPECT_EQ(wave(*admin), 1);
    ASSERT_TRUE(driver->frames(4));
    EXPECT_EQ(wave(*admin), 2);
}

TEST_F(CampaignSceneTest, AWonStageIsPaidOnTheServerAndConfirmReturnsToTheCity) {
    auto admin = startStage(true);
    ASSERT_TRUE(driver->waitForWindow("battle_victory", 6000));
    EXPECT_EQ(wave(*admin), 3);
    EXPECT_EQ(admin->battleEnds(), 3) << "one end per wave";
    ASSERT_TRUE(driver->frames(90)) << "the panels move in";
    ASSERT_TRUE(driver->tap("battle_victory/confirm_btn"));
    ASSERT_TRUE(driver->waitForScene("MainScene", 30));
    EXPECT_EQ(WorldAdmin::running(), nullptr);
    EXPECT_TRUE(driver->waitForWindow("main_bottom_main", 30)) << "the parked city came back";

    dev::DevStore& store = server.server().store();
    auto star = store.prepare("SELECT star FROM stages WHERE campaign_id = ?");
    star.bind(1, STAGE_1);
    ASSERT_TRUE(star.step());
    // The number of stars depends on how the fight went, so only a win, at least one star, is
    // required.
    EXPECT_GE(star.integer(0), 1);
    // The query names no player and reads the first row, so it relies on the store holding just
    // this account.
    auto current = store.prepare("SELECT record FROM players");
    ASSERT_TRUE(current.step());
    EXPECT_EQ(nlohmann::json::parse(current.text(0)).value("normal_campaign_id", 0LL), 100002);
}

// A result the server refuses grants nothing and raises no battle-ended event; the alert leads out.
TEST_F(CampaignSceneTest, ARefusedResultGrantsNothingAndTheAlertLeadsOut) {
    // Built directly instead of through startStage, with one item 20001002 among its parameters,
    // so that a reward granted by mistake would show in the bag.
    auto admin =
        WorldAdmin::create(FIRST_BATTLE, devTeam(), nullptr,
                           {{"items", nlohmann::json::array({{{"item_id", 20001002}, {"item_num", 1}}})},
                            {"campaign_id", STAGE_1},
                            {"campaign_type", 1}},
                           1);
    admin->world().auto_mp = 1;
    Backpack& bag = *driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->getBackpack();
    const long long held = bag.getItemNumByID(20001002);
    int ended = 0;
    // Subscribed before startRun so that no end event of this battle is missed. The callback holds
    // ended by reference, so ended is declared first and outlives the listener.
    Subscription listen(driver->context().dispatcher(), event::BATTLE_ENDED, [&ended](Event&) { ++ended; });
    admin->startRun();
    // No fight was opened on the server, so its result is refused.
    ASSERT_TRUE(driver->waitForWindow("alert", 6000));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("battle_victory"));
    EXPECT_EQ(ended, 0);
    // Gives a late credit three seconds to arrive before the bag is compared with the count taken
    // before the fight.
    ASSERT_TRUE(driver->frames(90));
    EXPECT_EQ(bag.getItemNumByID(20001002), held) << "a refused result credits no drop";
    // The alert may offer either button, so the test taps yes if it is visible and retry
    // otherwise.
    const char* button = driver->expect(Condition::visible("alert/yes")) ? "alert/yes" : "alert/retry";
    ASSERT_TRUE(driver->tap(button));
    ASSERT_TRUE(driver->waitForScene("MainScene", 60));
    EXPECT_EQ(WorldAdmin::running(), nullptr);
}

// A win whose experience crosses a level keeps the level-up summary for the city, shown once.
TEST_F(CampaignSceneTest, AWinThatCrossesALevelShowsTheLevelUpBackInTheCity) {
    const auto threshold = static_cast<long long>(driver->context().tables().player->totalExp(30));
    {
        // One point below the threshold is still level 30, so a gain of one point is enough for
        // level 31. The inner block releases the statement before the stage starts.
        auto st = server.server().store().prepare("UPDATE players SET record = json_set(record, '$.exp', ?)");
        st.bind(1, threshold - 1);
        st.step();
    }
    auto admin = startStage(true);
    ASSERT_TRUE(driver->waitForWindow("battle_victory", 6000));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("player_levup")) << "not inside the battle";
    ASSERT_TRUE(driver->frames(90)) << "the panels move in";
    ASSERT_TRUE(driver->tap("battle_victory/confirm_btn"));
    ASSERT_TRUE(driver->waitForScene("MainScene", 30));
    ASSERT_TRUE(driver->waitForWindow("player_levup", 30));
    // Copied by value, so the values do not depend on the window staying open.
    const nlohmann::json vals =
        driver->context().windowManager().getWindow("player_levup")->openParams()["vals"];
    EXPECT_EQ(vals.value("oldLev", 0), 30);
    EXPECT_EQ(vals.value("newLev", 0), 31);
    ASSERT_TRUE(driver->frames(90));
    ASSERT_TRUE(driver->tap(Target::at({640, 60})));
    ASSERT_TRUE(driver->frames(20));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("player_levup"));
    // The kept summary must be gone too, not just the window, for it to count as shown once.
    EXPECT_FALSE(driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->levupWinSaveDatas);
}

}  // namespace
}  // namespace ozu::test
