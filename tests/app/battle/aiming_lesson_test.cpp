// The big-skill lesson of the second tutorial battle: the drag from the first avatar must reach the
// boss; a release elsewhere casts nothing, keeps the battle stopped and shows the overlay again.
// The lesson is reached in the shipped second battle; the display's aiming turns are then driven
// directly.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/battle/nodes/tutorial_window.h"
#include "app/battle/tutorial_battle_scene.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/window_manager.h"
#include "battle_fixture.h"
#include "devserver/dev_player.h"
#include "lib/battle/component/pawn.h"

namespace ozu::test {
namespace {

// The tutorial display with its aiming turns open to the test.
struct LessonDisplay : TutorialWindow {
    using TutorialWindow::aimBegan;
    using TutorialWindow::aimFrozen;
    using TutorialWindow::aimReleased;
    using TutorialWindow::aimTested;
    using TutorialWindow::TutorialWindow;
};

class AimingLessonTest : public DevBattleFixture {
protected:
    StoryData& lessonStory() {
        return driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->storyData();
    }
    // The guide at a step; `reached` is the newest stage the player may fight.
    void lessonAt(long long step, long long reached = STAGE_1) {
        auto player = dev::DevPlayer::load(
            server.server().store(),
            driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->playerID.value_or(0));
        player->set("guide_id", 300117);
        player->set("normal_campaign_id", reached);
        player->save(server.server().store());
        lessonStory().onDataFromBackend({{"guide_id", 300117}, {"story_id", 1000122}});
        ASSERT_TRUE(lessonStory().setGuideID_(step));
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_EQ(lessonStory().getGuideID(), step);
    }
    WindowManager& lessonWindows() { return driver->context().windowManager(); }
};

TEST_F(AimingLessonTest, TheSecondBattlesLessonStartsOnItsLastWaveAndOnlyADragThatReachedTheBossMayCast) {
    lessonAt(300131, STAGE_2);
    auto admin = startStage(false, STAGE_2, SECOND_BATTLE);
    auto* scene = dynamic_cast<TutorialBattleScene*>(admin->scene());
    ASSERT_TRUE(scene);
    // Played by hand: the next wave comes at a tap on its button.
    for (int i = 0; i < 6000 && scene->hasBigStart() < 2; ++i) {
        driver->frames(1);
        if (admin->ended() && i % 30 == 0) driver->tap("next_wave");
    }
    ASSERT_EQ(scene->hasBigStart(), 2) << "ended at wave " << wave(*admin);
    EXPECT_EQ(wave(*admin), 2);
    EXPECT_EQ(lessonStory().getGuideID(), 300132);
    // No boss class in this battle: the boss is the last wave's last-made enemy.
    const auto& c = admin->world().c;
    const int boss = scene->bossId();
    ASSERT_EQ(c.pawn_entity_2.size(), 3u);
    EXPECT_EQ(boss, c.pawn_entity_2.back());
    ASSERT_TRUE(scene->guideCircle());
    ASSERT_TRUE(scene->pawnView(boss));
    EXPECT_EQ(scene->guideCircle()->getPosition(), scene->pawnView(boss)->getPosition())
        << "circle on the boss";
    WindowPtr guide = lessonWindows().getWindow("guide");
    ASSERT_TRUE(guide) << "the lesson's overlay";

    auto display = std::make_shared<LessonDisplay>(*scene, ViewWindow::NORMAL_LAYOUT);
    battle::pawn* hero = c.pawn_entity[TutorialBattleScene::HERO_1].get();
    ASSERT_TRUE(hero);
    display->aimBegan(1);
    EXPECT_FALSE(guide->isVisible()) << "hidden, not closed, for the drag";
    EXPECT_TRUE(lessonWindows().isWindowOpen("guide"));

    // A drag over the wave's other enemies only.
    hero->circle_target = {c.pawn_entity_2[0], c.pawn_entity_2[1]};
    display->aimTested(1, TutorialBattleScene::HERO_1);
    EXPECT_FALSE(display->hasSelectBoss());
    EXPECT_FALSE(display->aimReleased(1, TutorialBattleScene::HERO_1)) << "no cast";
    EXPECT_TRUE(guide->isVisible()) << "the overlay again";
    // Any other avatar behaves as in any battle.
    EXPECT_TRUE(display->aimReleased(2, 2));
    EXPECT_FALSE(display->aimFrozen(2));

    // The drag reaches the boss: the circle lights, and later moves change nothing.
    display->aimBegan(1);
    hero->circle_target = {c.pawn_entity_2[0], boss};
    display->aimTested(1, TutorialBattleScene::HERO_1);
    EXPECT_TRUE(display->hasSelectBoss());
    EXPECT_TRUE(display->aimFrozen(1));
    EXPECT_TRUE(display->aimReleased(1, TutorialBattleScene::HERO_1));

    // Selected, but the last test left the boss out: still no cast.
    hero->circle_target = {c.pawn_entity_2[0]};
    EXPECT_FALSE(display->aimReleased(1, TutorialBattleScene::HERO_1));
}

TEST_F(AimingLessonTest, OutsideTheLessonEveryReleaseMayCast) {
    lessonAt(300131);
    auto admin = startStage(false);
    if (lessonWindows().isWindowOpen("story")) lessonWindows().closeWindow("story");
    ASSERT_TRUE(driver->frames(3));
    auto* scene = dynamic_cast<TutorialBattleScene*>(admin->scene());
    ASSERT_TRUE(scene);
    auto display = std::make_shared<LessonDisplay>(*scene, ViewWindow::NORMAL_LAYOUT);
    admin->world().c.pawn_entity[TutorialBattleScene::HERO_1]->circle_target = {6};
    EXPECT_TRUE(display->aimReleased(1, TutorialBattleScene::HERO_1));
    display->aimTested(1, TutorialBattleScene::HERO_1);
    EXPECT_FALSE(display->aimFrozen(1));
}

}  // namespace
}  // namespace ozu::test
