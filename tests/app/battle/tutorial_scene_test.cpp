// The tutorial campaign battle against a development server: when it replaces the plain stage,
// the story before the first wave, the pause button during the guide, the helicopter strike on the
// first battle's boss, the next-wave pointer and the guide's record at a win.
#include <cmath>

#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/battle/campaign_battle_scene.h"
#include "app/battle/nodes/tutorial_window.h"
#include "app/battle/tutorial_battle_scene.h"
#include "app/guide/windows/guide_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/window_manager.h"
#include "battle_fixture.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "engine/nodes/skeleton_node.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/entity/model_admin.h"

namespace ozu::test {
namespace {

class TutorialSceneTest : public DevBattleFixture {
protected:
    StoryData& story() {
        return driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->storyData();
    }
    long long playerId() {
        return driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->playerID.value_or(0);
    }
    long long storedGuide() {
        return dev::DevPlayer::load(server.server().store(), playerId())->get("guide_id");
    }
    // The forced guide at a step, on the client and in the store alike; every story seen.
    void atGuide(long long step) {
        auto player = dev::DevPlayer::load(server.server().store(), playerId());
        player->set("guide_id", 300117);
        player->save(server.server().store());
        story().onDataFromBackend({{"guide_id", 300117}, {"story_id", 1000122}});
        ASSERT_TRUE(story().setGuideID_(step));
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_EQ(story().getGuideID(), step);
    }
    WindowManager& windows() { return driver->context().windowManager(); }
    // The first stage's story before its first wave plays in every tutorial battle of it.
    std::shared_ptr<WorldAdmin> startPastItsStory(bool autoPlay,
                                                  const nlohmann::json& team = nlohmann::json()) {
        auto admin = startStage(autoPlay, STAGE_1, FIRST_BATTLE, team);
        EXPECT_TRUE(driver->waitForWindow("story", 30));
        windows().closeWindow("story");
        EXPECT_TRUE(driver->frames(3));
        return admin;
    }
    TutorialBattleScene* tutorial(WorldAdmin& admin) {
        return dynamic_cast<TutorialBattleScene*>(admin.scene());
    }
    TutorialWindow* hud(WorldAdmin& admin) { return dynamic_cast<TutorialWindow*>(admin.scene()->window()); }
    // A skeleton without its file falls back to a bare stand-in that draws nothing.
    static void expectDrawnClip(const engine::NodePtr& node, const char* what) {
        auto* skeleton = dynamic_cast<engine::SkeletonNode*>(node.get());
        ASSERT_TRUE(skeleton) << what;
        const auto& data = skeleton->getData();
        EXPECT_FALSE(data.generic) << what << ": " << skeleton->getSkeletonFile();
        EXPECT_TRUE(data.figure) << what;
        EXPECT_TRUE(data.findAnimation(skeleton->getCurrentAnimation())) << what << " plays a clip it lacks";
    }
};

TEST_F(TutorialSceneTest, AStoryStillAheadMakesTheStageATutorialThatOpensItBeforeTheWorldStarts) {
    story().onDataFromBackend({{"story_id", 0}});
    auto admin = startStage(false);
    ASSERT_TRUE(tutorial(*admin));
    ASSERT_TRUE(driver->waitForWindow("story", 30));
    EXPECT_EQ(windows().getWindow("story")->openParams().value("story_id", 0LL), 1000121);
    EXPECT_FALSE(admin->hasLogicLoop()) << "the fight waits for the story";
    EXPECT_EQ(admin->world().count, 0);
    EXPECT_FALSE(hud(*admin)->pauseHidden()) << "no forced guide runs";
    windows().closeWindow("story");
    ASSERT_TRUE(driver->frames(3));
    EXPECT_TRUE(admin->hasLogicLoop());
    EXPECT_GT(admin->world().count, 0);
}

TEST_F(TutorialSceneTest, APlayerPastTheGuideAndItsStoriesFightsThePlainStage) {
    auto admin = startStage(false);
    EXPECT_FALSE(tutorial(*admin));
    EXPECT_TRUE(dynamic_cast<CampaignBattleScene*>(admin->scene()));
    EXPECT_FALSE(windows().isWindowOpen("story"));
}

// The first hero ready for its big skill gets the hand on its avatar while the fight goes on; a
// second hero filling up gets none; the prompt ends when the marked hero can no longer cast, and
// does not come back, since the guide has moved on.
TEST_F(TutorialSceneTest, TheFirstBigSkillPromptShowsOnceAndEndsWhenItsHeroCannotCast) {
    atGuide(300123);
    auto admin = startPastItsStory(false);
    auto* display = hud(*admin);
    ASSERT_TRUE(display);
    for (int i = 0; i < 6000 && display->firstBig() == 0; ++i) {
        driver->frames(1);
        if (admin->ended() && i % 30 == 0) driver->tap("next_wave");
    }
    const int marked = display->firstBig();
    ASSERT_NE(marked, 0) << "no hero's mana filled";
    EXPECT_EQ(story().getGuideID(), 300124);
    ASSERT_TRUE(windows().isWindowOpen("guide"));
    const int id = display->pawnAt(marked);
    auto& c = admin->world().c;
    // Another hero full: the hand stays where it is.
    const int other = marked == 1 ? 2 : 1;
    ASSERT_GT(display->pawnAt(other), 0);
    display->setMPProgress(other, 1, false);
    EXPECT_EQ(display->firstBig(), marked);
    EXPECT_TRUE(windows().isWindowOpen("guide"));

    // The kill that filled the mana may have ended the wave; then the fight goes on with the next.
    const int frame = admin->world().count;
    for (int i = 0; i < 150 && admin->world().count <= frame; ++i) {
        if (admin->ended() && i % 30 == 0) driver->tap("next_wave");
        driver->frames(1);
    }
    EXPECT_GT(admin->world().count, frame) << "the fight goes on under the prompt";

    // The marked hero cannot cast: the prompt closes at the next look at the avatars.
    c.mp[id] = 0;
    ASSERT_TRUE(driver->frames(12));
    EXPECT_FALSE(windows().isWindowOpen("guide"));
    EXPECT_EQ(display->firstBig(), 0);
    // Ready again: no second prompt.
    c.mp[id] = battle::consts::mp_limit;
    display->setMPProgress(marked, 1, false);
    ASSERT_TRUE(driver->frames(2));
    EXPECT_FALSE(windows().isWindowOpen("guide"));
    EXPECT_EQ(display->firstBig(), 0);
    EXPECT_EQ(story().getGuideID(), 300124);
}

// With the guide's team of three, the prompt's hole lies on the avatar of whichever hero is ready:
// a tap in the hole's middle lands on that avatar.
TEST_F(TutorialSceneTest, TheBigSkillPromptsHoleLiesOnTheReadyHerosAvatar) {
    nlohmann::json three = devTeam();
    three.erase(three.begin() + 3, three.end());
    for (int index = 1; index <= 3; ++index) {
        SCOPED_TRACE(index);
        atGuide(300123);
        auto admin = startStage(false, STAGE_1, FIRST_BATTLE, three);
        ASSERT_TRUE(driver->waitForWindow("story", 30));
        windows().closeWindow("story");
        ASSERT_TRUE(driver->frames(3));
        auto* display = hud(*admin);
        ASSERT_TRUE(display);
        const int id = display->pawnAt(index);
        ASSERT_GT(id, 0);
        // Only this hero's mana is full: it is the one the prompt names.
        for (int i = 0; i < 3000 && display->firstBig() == 0; ++i) {
            auto& mp = admin->world().c.mp;
            for (int k = 1; k <= 3; ++k)
                if (int other = display->pawnAt(k); other > 0 && k != index) mp[other] = 0;
            mp[id] = battle::consts::mp_limit;
            driver->frames(1);
        }
        ASSERT_EQ(display->firstBig(), index);
        auto guide = std::dynamic_pointer_cast<GuideWindow>(windows().getWindow("guide"));
        ASSERT_TRUE(guide);
        for (int i = 0; i < 60 && !guide->placed(); ++i) driver->frames(1);
        const engine::NodePtr& avatar = display->avatar(index);
        const engine::Size size = avatar->getContentSize();
        const engine::Vec2 middle = avatar->convertToWorldSpace({size.width / 2, size.height / 2});
        EXPECT_TRUE(guide->isTouchInContent(guide->convertToNodeSpace(middle)))
            << "avatar at " << middle.x << "," << middle.y;
        if (index == 2) {
            EXPECT_TRUE(driver->screenshot("big_skill_prompt"));
        }
        admin->exit();
        ASSERT_TRUE(driver->frames(30));
        if (windows().isWindowOpen("guide")) windows().closeWindow("guide", {}, {.skipAnimation = true});
    }
}

TEST_F(TutorialSceneTest, ABattleBegunDuringTheGuideKeepsItsPauseButtonHiddenToTheEnd) {
    atGuide(300125);
    auto admin = startStage(false);
    ASSERT_TRUE(tutorial(*admin));
    auto pause = hud(*admin)->findLayoutNode("pause_btn");
    ASSERT_TRUE(pause);
    EXPECT_FALSE(pause->isVisible());
    story().setGuideOver();
    ASSERT_TRUE(driver->frames(30));
    EXPECT_FALSE(pause->isVisible()) << "decided once, when the battle began";
}

TEST_F(TutorialSceneTest, TheHelicopterStrikesTheFirstBattlesBossForEightyPercentOfItsHealthThen) {
    atGuide(300125);
    // Three heroes at level 1, as a new player has them: a stronger team may fell the boss between
    // two looks at its life, and win without the strike.
    nlohmann::json team = devTeam();
    team.erase(team.begin() + 3, team.end());
    for (auto& hero : team) hero["lev"] = 1, hero["color"] = 1;
    auto admin = startPastItsStory(true, team);
    TutorialBattleScene* scene = tutorial(*admin);
    ASSERT_TRUE(scene);
    const auto& c = admin->world().c;
    bool bossBeforeLastWave = false;
    for (int i = 0; i < 6000 && !scene->strikeBegun() && !windows().isWindowOpen("battle_victory"); ++i) {
        if (wave(*admin) < 3 && scene->bossId() != 0) bossBeforeLastWave = true;
        driver->frames(1);
    }
    EXPECT_FALSE(bossBeforeLastWave) << "no boss is named before the last wave";
    ASSERT_TRUE(scene->strikeBegun()) << "ended at wave " << wave(*admin);
    EXPECT_EQ(wave(*admin), 3);
    // Wave 3 fields a plain monster and then the boss-class one.
    const int boss = scene->bossId();
    ASSERT_EQ(c.pawn_entity_2.size(), 2u);
    EXPECT_EQ(boss, c.pawn_entity_2.back());
    ASSERT_TRUE(c.pawn_entity[boss]);
    EXPECT_EQ(c.pawn_entity[boss]->pawnType(), battle::enums::pawn_type::boss);
    const double hpAtStart = c.hp[boss];
    EXPECT_GT(hpAtStart, 0);
    EXPECT_LE(hpAtStart, TutorialBattleScene::STRIKE_AT_HP);

    expectDrawnClip(admin->scene()->unitLayer1()->getChildByName("helicopter"), "the helicopter");
    bool missileSeen = false;
    for (int i = 0; i < 600 && scene->strikeDamage() == 0; ++i) {
        if (auto missile = admin->scene()->unitLayer2()->getChildByName("missile"); missile && !missileSeen) {
            missileSeen = true;
            expectDrawnClip(missile, "the missile");
        }
        driver->frames(1);
    }
    EXPECT_TRUE(missileSeen);
    expectDrawnClip(admin->scene()->unitLayer2()->getChildByName("missile_hit"), "the missile's blast");
    EXPECT_EQ(scene->strikeDamage(), std::floor(hpAtStart * TutorialBattleScene::STRIKE_SHARE));
    EXPECT_DOUBLE_EQ(c.hp[boss], hpAtStart - scene->strikeDamage()) << "the missile hit the boss";
}

TEST_F(TutorialSceneTest, TheNextWaveButtonGetsThePointerAtTheFourthBattlesStepOnlyWithoutAutoPlay) {
    for (bool autoPlay : {false, true}) {
        SCOPED_TRACE(autoPlay ? "auto" : "by hand");
        atGuide(300152);
        auto admin = startPastItsStory(autoPlay);
        ASSERT_TRUE(tutorial(*admin));
        ASSERT_TRUE(runToEnd(*admin));
        ASSERT_TRUE(driver->frames(45));
        EXPECT_EQ(windows().isWindowOpen("guide"), !autoPlay);
        if (!autoPlay) {
            ASSERT_TRUE(driver->tap("next_wave"));
            EXPECT_TRUE(tutorial(*admin)->hasShow());
            EXPECT_FALSE(windows().isWindowOpen("guide"));
        }
        admin->exit();
        ASSERT_TRUE(driver->frames(5));
    }
}

TEST_F(TutorialSceneTest, AWinRecordsTheEndOfTheTutorialBattleTheGuideStandsIn) {
    struct Case {
        long long at, recorded;
    };
    atGuide(300125);
    for (const Case& c : {Case{300125, 300126}, Case{300126, 300134}, Case{300140, 300141},
                          Case{300152, 300153}, Case{300164, 300165}, Case{300165, 300165}}) {
        ASSERT_TRUE(story().setGuideID_(c.at));
        TutorialBattleScene::setGuideIDIfNessary();
        EXPECT_EQ(story().getGuideID(), c.recorded) << "from " << c.at;
    }
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(storedGuide(), 300165);
}

TEST_F(TutorialSceneTest, AWonTutorialStageMovesTheGuideToItsEndOnTheServer) {
    atGuide(300125);
    auto admin = startPastItsStory(true);
    ASSERT_TRUE(tutorial(*admin));
    ASSERT_TRUE(driver->waitForWindow("battle_victory", 6000));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(story().getGuideID(), 300126);
    EXPECT_EQ(storedGuide(), 300126);
}

}  // namespace
}  // namespace ozu::test
