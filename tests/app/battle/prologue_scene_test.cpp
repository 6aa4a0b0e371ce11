// The prologue battle of a brand-new account against a development server: arrivals on their
// frames, the warning's freeze, the talks and big-skill prompts in turn, corpses, the ways out
// and the guide steps they leave on the server.
#include <gtest/gtest.h>

#include <memory>

#include "app/app_context.h"
#include "app/battle/nodes/prologue_window.h"
#include "app/battle/prologue_battle_scene.h"
#include "app/battle/world_admin.h"
#include "app/guide/windows/start_guide_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/consts.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu::test {
namespace {

class PrologueSceneTest : public testing::Test {
protected:
    // A brand-new account past the crawl: the prologue is on screen, the guide at its first step.
    void SetUp() override {
        ClientDriver::Options options;
        options.serverUrl = server.url();
        options.loginAccount = "prologue_player";
        driver = std::make_unique<ClientDriver>(options);
        ASSERT_TRUE(driver->start());
        ASSERT_TRUE(driver->waitForWindow("start_guide", 1800));
        ASSERT_TRUE(driver->waitForNetwork(600));
        auto crawl = std::dynamic_pointer_cast<StartGuideWindow>(windows().getWindow("start_guide"));
        ASSERT_TRUE(crawl);
        crawl->overGuide();
        ASSERT_TRUE(driver->waitForScene("PrologueBattleScene", 120));
        ASSERT_EQ(story().getGuideID(), 300101);
    }

    // A battle still running goes with the test, as only one runs at a time.
    void TearDown() override {
        if (WorldAdmin* running = WorldAdmin::running()) running->exit();
        driver.reset();
    }

    WindowManager& windows() { return driver->context().windowManager(); }
    StoryData& story() {
        return driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->storyData();
    }
    long long storedGuide() {
        auto* self = driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        return dev::DevPlayer::load(server.server().store(), self->playerID.value_or(0))->get("guide_id");
    }
    PrologueBattleScene& scene() {
        return static_cast<PrologueBattleScene&>(*WorldAdmin::running()->scene());
    }
    WorldAdmin& admin() { return *WorldAdmin::running(); }
    battle::model_admin& world() { return scene().world(); }
    long long storyShown() {
        auto window = windows().getWindow("story");
        return window ? window->openParams().value("story_id", 0LL) : 0;
    }
    // Ends the open story as its last tap does.
    void endStory() {
        ASSERT_TRUE(windows().isWindowOpen("story"));
        windows().closeWindow("story");
        ASSERT_TRUE(driver->frames(2));
    }
    // The first talk, on its frame, then the world runs again.
    void pastTheFirstTalk() {
        ASSERT_TRUE(driver->waitForWindow("story", 200));
        EXPECT_EQ(storyShown(), 1221);
        EXPECT_FALSE(admin().hasLogicLoop()) << "the talk pauses the fight";
        endStory();
        ASSERT_TRUE(admin().hasLogicLoop());
    }
    void fillMana(int pawnId) { world().c.mp[pawnId] = battle::consts::mp_limit; }
    // Keeps the hero full, frame after frame, until a story opens.
    bool storyWhileFull(int pawnId, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (windows().isWindowOpen("story")) return true;
            fillMana(pawnId);
            if (!driver->frames(1)) return false;
        }
        return windows().isWindowOpen("story");
    }
    // The display frame's update with the world held still.
    void update(int times = 1) {
        for (int i = 0; i < times; ++i) scene().updatePerFrames();
    }

    DevServerHost server;
    std::unique_ptr<ClientDriver> driver;
};

TEST_F(PrologueSceneTest, ArrivalsComeOncePerRowAndRowOneFreezesTheFightUnderTheWarning) {
    pastTheFirstTalk();
    admin().stop();
    const std::size_t opening = world().c.pawn_entity_2.size();
    world().count = 84;
    update();
    EXPECT_EQ(scene().spawnedRows(), 0);
    world().count = 85;
    update();
    EXPECT_EQ(scene().spawnedRows(), 6) << "rows 2 to 7 arrive together";
    // A cut-in holds the logic frame while the display keeps updating.
    update(5);
    EXPECT_EQ(scene().spawnedRows(), 6);
    EXPECT_EQ(world().c.pawn_entity_2.size(), opening + 6);
    EXPECT_FALSE(scene().warningShown());

    world().count = 140;
    admin().run();
    update();
    EXPECT_EQ(scene().spawnedRows(), 7);
    EXPECT_TRUE(scene().warningOn());
    EXPECT_TRUE(admin().hasLogicLoop()) << "the freeze waits a tenth of a second";
    ASSERT_TRUE(driver->frames(5));
    EXPECT_FALSE(admin().hasLogicLoop());
    EXPECT_TRUE(scene().warningOn());
    ASSERT_TRUE(driver->frames(52));
    EXPECT_FALSE(admin().hasLogicLoop()) << "frozen for 1.9 s";
    ASSERT_TRUE(driver->frames(6));
    EXPECT_TRUE(admin().hasLogicLoop());
    EXPECT_FALSE(scene().warningOn());
    EXPECT_EQ(scene().warningSound(), -1);
}

TEST_F(PrologueSceneTest, EachPromptWaitsForItsHeroAndTheNextStepComesOnTheSecondUpdate) {
    pastTheFirstTalk();
    admin().stop();
    // Hero 1 full while step 2 waits for hero 5: nothing.
    fillMana(1);
    update(3);
    EXPECT_EQ(scene().talkStep(), 2);
    EXPECT_FALSE(windows().isWindowOpen("story"));
    EXPECT_EQ(scene().disableMp(), 1) << "hero 1 cannot cast out of turn";

    // Hero 1 was seen full already, so hero 5 is acted on in the update it fills.
    fillMana(5);
    update();
    ASSERT_EQ(storyShown(), 1222);
    EXPECT_EQ(scene().talkStep(), 3);
    EXPECT_EQ(scene().mpPawnId(), 5);
    endStory();
    EXPECT_TRUE(windows().isWindowOpen("guide")) << "the prompt at hero 5's avatar";
    EXPECT_EQ(story().getGuideID(), 300102);
    EXPECT_EQ(scene().disableMp(), 0);
    EXPECT_DOUBLE_EQ(world().c.mp_get[5], PrologueBattleScene::PROMPTED_MANA_GAIN);
    EXPECT_FALSE(admin().hasLogicLoop());

    // A tap on another avatar ends nothing.
    scene().inputMPSkill(1);
    EXPECT_FALSE(admin().hasLogicLoop());
    EXPECT_TRUE(windows().isWindowOpen("guide"));
    // The prompted hero taps even when it cannot cast: the script moves on.
    world().c.mp[5] = 0;
    world().c.mp[1] = 0;
    scene().inputMPSkill(5);
    EXPECT_TRUE(admin().hasLogicLoop());
    EXPECT_EQ(scene().disableMp(), 1);
    EXPECT_EQ(scene().mpPawnId(), 0);
    ASSERT_TRUE(driver->frames(2));
    EXPECT_FALSE(windows().isWindowOpen("guide"));

    // Heroes 1 and 2 both full at step 3: only step 3 starts.
    admin().stop();
    fillMana(1);
    fillMana(2);
    update(2);
    ASSERT_EQ(storyShown(), 1223);
    EXPECT_EQ(scene().talkStep(), 4);
    endStory();
    scene().inputMPSkill(1);
    admin().stop();
    fillMana(2);
    update();
    EXPECT_EQ(scene().talkStep(), 4) << "the first update only sees the full hero";
    update();
    EXPECT_EQ(storyShown(), 1224);
    EXPECT_EQ(scene().talkStep(), 5);
    EXPECT_EQ(scene().mpPawnId(), 2);
    EXPECT_EQ(story().getGuideID(), 300103);
}

TEST_F(PrologueSceneTest, AZombieLeavesACorpseThatFadesAfter150FramesAndGoes30Later) {
    pastTheFirstTalk();
    admin().stop();
    world().count = 300;
    const int zombie = world().c.pawn_entity_2.front();
    ASSERT_TRUE(scene().pawnView(zombie));
    scene().deathCallback(1);
    EXPECT_TRUE(scene().corpses().empty()) << "heroes leave no corpse";
    scene().deathCallback(zombie);
    ASSERT_EQ(scene().corpses().size(), 1u);
    EXPECT_EQ(scene().corpses()[0].mark, 450);

    struct Case {
        int frame;
        bool fading, present;
    };
    for (const Case& c :
         {Case{449, false, true}, Case{450, true, true}, Case{479, true, true}, Case{480, false, false}}) {
        world().count = c.frame;
        update();
        const bool present = !scene().corpses().empty();
        EXPECT_EQ(present, c.present) << "frame " << c.frame;
        if (present) {
            EXPECT_EQ(scene().corpses()[0].fading, c.fading) << "frame " << c.frame;
        }
    }
}

TEST_F(PrologueSceneTest, TwoCorpsesDueTogetherGoOnePerUpdate) {
    pastTheFirstTalk();
    admin().stop();
    world().count = 300;
    const auto& side2 = world().c.pawn_entity_2;
    ASSERT_GE(side2.size(), 2u);
    scene().deathCallback(side2[0]);
    scene().deathCallback(side2[1]);
    world().count = 480;
    update();
    EXPECT_EQ(scene().corpses().size(), 1u);
    update();
    EXPECT_TRUE(scene().corpses().empty());
}

TEST_F(PrologueSceneTest, SkippingTheGuideAtAPromptLeavesAtOnceWithoutAnotherStep) {
    pastTheFirstTalk();
    admin().stop();
    fillMana(5);
    update(2);
    endStory();
    ASSERT_TRUE(windows().isWindowOpen("guide"));
    story().setGuideOver();
    EXPECT_EQ(WorldAdmin::running(), nullptr) << "the prologue left at once";
    ASSERT_TRUE(driver->waitForScene("MainScene", 60));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(story().getGuideID(), 300185);
    EXPECT_EQ(storedGuide(), 300185);
}

// The skip control nothing puts up: above everything at the top right, and its tap moves the guide
// twice in all (its own step and the escape's) and leaves.
TEST_F(PrologueSceneTest, TheSkipControlLeavesAndMovesTheGuideTwice) {
    pastTheFirstTalk();
    EXPECT_FALSE(driver->findNode("skip_button")) << "nothing shows it";
    scene().addSkipButton();
    engine::NodePtr skip = driver->findNode("skip_button");
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip->getPosition(), (engine::Vec2{1180, 670}));
    EXPECT_EQ(skip->getLocalZOrder(), 10000);
    ASSERT_TRUE(driver->tap("skip_button"));
    ASSERT_TRUE(driver->waitFor(Condition::scene("MainScene"), 60));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(story().getGuideID(), 300103);
    EXPECT_EQ(storedGuide(), 300103);
}

TEST_F(PrologueSceneTest, TheWorldsOwnEndLeavesEarlyAndMovesTheGuideOneStep) {
    pastTheFirstTalk();
    world().count = battle::consts::game_loops;
    ASSERT_TRUE(driver->waitFor(Condition::scene("MainScene"), 60));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(story().getGuideID(), 300102);
    EXPECT_FALSE(windows().isWindowOpen("battle_lose"));
    EXPECT_FALSE(windows().isWindowOpen("battle_victory"));
}

TEST_F(PrologueSceneTest, TheWholeScriptEndsInTheEscapeAt300107WithNoResultWindow) {
    pastTheFirstTalk();
    // Each prompt in turn: fill the awaited hero, end its talk, tap its avatar.
    for (const auto& p : PrologueBattleScene::prompts()) {
        ASSERT_TRUE(storyWhileFull(p.pawnId, 120)) << "step " << p.step;
        EXPECT_EQ(storyShown(), PrologueBattleScene::STORY_BASE + p.step);
        endStory();
        ASSERT_TRUE(windows().isWindowOpen("guide"));
        scene().inputMPSkill(p.pawnId);
    }
    EXPECT_EQ(story().getGuideID(), 300106);
    world().count = scene().storyFrames().back() - 1;
    ASSERT_TRUE(driver->waitForWindow("story", 30));
    EXPECT_EQ(storyShown(), 1227);
    endStory();
    EXPECT_FALSE(admin().hasLogicLoop()) << "the escape runs on nodes and timers only";
    ASSERT_TRUE(driver->waitForWindow("story", 240)) << "story 1228, 6 s into the escape";
    EXPECT_EQ(storyShown(), 1228);
    EXPECT_EQ(scene().leftPawns().size(), 10u);
    endStory();
    ASSERT_TRUE(driver->waitForScene("MainScene", 600));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(story().getGuideID(), 300107);
    EXPECT_EQ(storedGuide(), 300107);
    EXPECT_FALSE(windows().isWindowOpen("battle_victory"));
    EXPECT_FALSE(windows().isWindowOpen("battle_lose"));
}

}  // namespace
}  // namespace ozu::test
