// The pause window of a stage battle: it holds the battle still, its switches change the settings,
// continue resumes, and exit leaves with nothing sent and nothing charged.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/battle/battle_scene.h"
#include "app/battle/windows/battle_pause_window.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/ui/window_manager.h"
#include "battle_fixture.h"
#include "devserver/dev_store.h"

namespace ozu::test {
namespace {

// Joins two views of one battle: settings() reads the client's database, while playerRecord() and
// stageWon() read the development server's store directly. A test can thus tell what the client
// shows from what the server recorded.
class BattlePauseWindowTest : public DevBattleFixture {
protected:
    Settings& settings() { return *driver->context().db().settings(); }
    // Gives the first player row as JSON, or a null value when the table is empty. Calling value()
    // on a null throws, so the exit test can't pass by comparing two absent records.
    nlohmann::json playerRecord() {
        auto row = server.server().store().prepare("SELECT record FROM players");
        return row.step() ? nlohmann::json::parse(row.text(0)) : nlohmann::json();
    }
    // A missing row and a row with 0 stars both count as not won. The bound parameter is numbered
    // from 1, the result column from 0.
    bool stageWon() {
        auto row = server.server().store().prepare("SELECT star FROM stages WHERE campaign_id = ?");
        row.bind(1, STAGE_1);
        return row.step() && row.integer(0) > 0;
    }
    // Lets 20 frames pass before pausing, so the pause meets a battle under way. The checks are
    // EXPECT because the fatal ASSERT macros need a function returning void; a failure here is
    // recorded and the test goes on.
    std::shared_ptr<WorldAdmin> pausedStage() {
        auto admin = startStage(false);
        EXPECT_TRUE(driver->frames(20));
        EXPECT_TRUE(driver->tap("pause_btn"));
        EXPECT_TRUE(driver->waitForWindow("battle_pause", 5));
        return admin;
    }
};

TEST_F(BattlePauseWindowTest, ThePauseHoldsTheBattleAndContinueRunsItOn) {
    auto admin = pausedStage();
    EXPECT_FALSE(admin->hasLogicLoop());
    // The world's frame counter is the measure of standing still: 30 display frames under the
    // window must not add one to it.
    const int count = admin->world().count;
    ASSERT_TRUE(driver->frames(30));
    EXPECT_EQ(admin->world().count, count) << "the battle stands still under the window";
    ASSERT_TRUE(driver->tap("battle_pause/continue_btn"));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("battle_pause"));
    EXPECT_TRUE(admin->hasLogicLoop());
    ASSERT_TRUE(driver->frames(10));
    EXPECT_GT(admin->world().count, count);
}

TEST_F(BattlePauseWindowTest, TwoTapsOnASwitchRestoreItAndTheEffectSwitchReachesTheBattle) {
    auto admin = pausedStage();
    // The text is compared with itself before and after the taps, so the test doesn't depend on
    // the wording. If the label were missing, both reads would give an empty string and the
    // EXPECT_NE below would fail.
    const std::string music = driver->labelText("battle_pause/music_text").value_or("");
    ASSERT_TRUE(driver->expect(Condition::visible("battle_pause/music_on")));
    ASSERT_TRUE(driver->tap("battle_pause/music_btn"));
    EXPECT_EQ(settings().getBackgroudMusicOn(), 0);
    EXPECT_TRUE(driver->expect(Condition::visible("battle_pause/music_off")));
    EXPECT_NE(driver->labelText("battle_pause/music_text").value_or(""), music);
    ASSERT_TRUE(driver->tap("battle_pause/music_btn"));
    EXPECT_EQ(settings().getBackgroudMusicOn(), 1);
    EXPECT_EQ(driver->labelText("battle_pause/music_text").value_or(""), music);

    // Tapped once, unlike the music switch, so that it is still 0 for the check after reset() at
    // the end.
    ASSERT_TRUE(driver->tap("battle_pause/sound_btn"));
    EXPECT_EQ(settings().getSoundEffect(), 0);
    EXPECT_TRUE(driver->expect(Condition::visible("battle_pause/voice_off")));

    // The starting value is asserted because the tap toggles: from 0 it would switch the effect on
    // and the next checks would mean nothing.
    ASSERT_EQ(admin->scene()->mpEffectOn(), 1);
    ASSERT_TRUE(driver->tap("battle_pause/effect_btn"));
    EXPECT_EQ(admin->scene()->mpEffectOn(), 0) << "the rest of this battle plays no cut-in";
    EXPECT_EQ(settings().getBattleEffectOn(), 0);
    // The getters must still give 0 after reset(); the test takes this as proof that the taps
    // stored the values and didn't just change them in memory.
    settings().reset();
    EXPECT_EQ(settings().getBattleEffectOn(), 0) << "the switch was written at once";
    EXPECT_EQ(settings().getSoundEffect(), 0) << "and the sound switch with it";
}

TEST_F(BattlePauseWindowTest, ExitLeavesAtOnceAndTheServerChargesNothing) {
    // Read before the stage starts, so a charge made at the start of the battle would show up as
    // well as one made on leaving.
    const nlohmann::json before = playerRecord();
    auto admin = pausedStage();
    ASSERT_TRUE(driver->tap("battle_pause/exit_btn"));
    ASSERT_TRUE(driver->waitForScene("MainScene", 30));
    EXPECT_EQ(WorldAdmin::running(), nullptr);
    // Gives a late result window time to open before its absence is checked.
    ASSERT_TRUE(driver->frames(90));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("battle_victory"));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("battle_defeat"));
    // Requests still under way must finish before the server's record is read again, or a late
    // charge would be missed.
    ASSERT_TRUE(driver->waitForNetwork(60));
    const nlohmann::json after = playerRecord();
    // The default is a null value, so a field present in one record and absent from the other
    // counts as a change.
    for (const char* field : {"energy", "exp", "mana", "normal_campaign_id"})
        EXPECT_EQ(after.value(field, nlohmann::json()), before.value(field, nlohmann::json())) << field;
    EXPECT_FALSE(stageWon());
}

// Continue after the wave has ended resumes only the scene; the pause still counts as undone, so
// a later pause and continue run the next wave on.
TEST_F(BattlePauseWindowTest, ContinueAfterTheWaveEndedLeavesTheLoopsAloneAndLaterPausesStillResume) {
    // pausedStage() doesn't fit here: the wave has to end before the pause button is tapped.
    auto admin = startStage(false);
    ASSERT_TRUE(runToEnd(*admin));
    ASSERT_TRUE(driver->waitUntilShown("next_wave", 5));
    ASSERT_TRUE(driver->tap("pause_btn"));
    ASSERT_TRUE(driver->waitForWindow("battle_pause", 5));
    ASSERT_TRUE(driver->tap("battle_pause/continue_btn"));
    EXPECT_FALSE(admin->hasLogicLoop()) << "the ended wave's loop is not restarted";
    // An absent tag and a tag of 0 both mean that no pause is left standing.
    EXPECT_FALSE(admin->pauseTag().value_or(0) > 0);

    ASSERT_TRUE(driver->tap("next_wave"));
    ASSERT_TRUE(driver->waitForNode("map_wave_2", 120));
    ASSERT_TRUE(driver->frames(10));
    ASSERT_TRUE(driver->tap("pause_btn"));
    ASSERT_TRUE(driver->waitForWindow("battle_pause", 5));
    ASSERT_TRUE(driver->tap("battle_pause/continue_btn"));
    // Taken after continue, so the growth below comes from frames run since the second pause was
    // undone.
    const int count = admin->world().count;
    ASSERT_TRUE(driver->frames(10));
    EXPECT_GT(admin->world().count, count) << "the second wave runs on after its pause";
}

}  // namespace
}  // namespace ozu::test
