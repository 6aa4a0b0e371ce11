// The battle scene: the command drain, frame timers bound to paused pawns, the frame's sounds,
// the big-skill queue, the victory pose's wait for skill clips and the character skeleton's rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/battle/campaign_battle_scene.h"
#include "app/translate.h"
#include "battle_fixture.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture_cache.h"
#include "lib/battle/config/enums.h"

namespace ozu::test {
namespace {

using battle::view_command;
using battle::enums::state_modify;
using BattleSceneTest = BattleFixture;

// A heads-up display that queues a command of its own when the scene refreshes an HP bar.
class QueueingHud : public BattleHud {
public:
    // Keeps a reference to the world and doesn't own it, so the world must outlive this display.
    explicit QueueingHud(battle::model_admin& world) : world_(world) {}
    void enableBtnPause(bool) override {}
    void updateMPView() override {}
    void setPawnHPProgress(int pawnId) override {
        // The target (300, 200) is a marker: the test sees from the pawn's position whether this
        // command has been carried out yet.
        world_.q.view_command_queue.push_back(view_command(state_modify::pos, {pawnId, 300, 200}));
    }
    void setPawnMPProgress(int) override {}
    void setAvatarGray(int) override {}
    void castHighLight(int, int) override {}
    void removeAllCastHighLight() override {}
    void show() override {}
    void hide() override {}

private:
    battle::model_admin& world_;
};

// Takes the key of the first view without checking, so the scene must have at least one pawn.
int firstPawn(const BattleScene& scene) {
    return scene.pawnViews().begin()->first;
}

TEST_F(BattleSceneTest, BuildingTheSceneDropsThePicturesNothingHolds) {
    auto& cache = engine::TextureCache::instance();
    const std::string unheld = "images/background/980_bg2.png", held = "images/background/980_bg.png";
    // The returned texture is dropped after the check, which leaves this picture with no holder
    // outside the cache; the next one is kept in a variable that lives to the end of the test.
    ASSERT_TRUE(cache.addImage(unheld));
    const auto kept = cache.addImage(held);
    ASSERT_TRUE(kept);
    auto admin = start(1);
    EXPECT_FALSE(cache.textureForKey(unheld));
    // Comparing with the kept pointer shows that the very same texture is still cached, not a
    // reloaded one.
    EXPECT_EQ(cache.textureForKey(held), kept);
}

TEST_F(BattleSceneTest, ACommandQueuedDuringTheDrainWaitsForTheNextFrame) {
    auto admin = start(1);
    BattleScene& scene = standingScene(*admin);
    scene.handleCommand();  // the set-up commands
    const int pawn = firstPawn(scene);
    // Put in place after the set-up commands are drained, so an HP refresh among those can't queue
    // a command and spoil the count below.
    scene.setWindow(std::make_shared<QueueingHud>(admin->world()));
    auto& queue = admin->world().q.view_command_queue;
    queue.push_back(view_command(state_modify::hp, {pawn, -10, admin->world().c.hp[pawn] - 10, 1}));

    scene.handleCommand();
    // The hp command is gone and the pos command it caused is left, so one drain handles what was
    // queued when it began. The check is fatal because front() on an empty queue is undefined.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front().code, state_modify::pos);
    EXPECT_NE(scene.pawnView(pawn)->getPosition(), (engine::Vec2{300, 200}));

    scene.handleCommand();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(scene.pawnView(pawn)->getPosition(), (engine::Vec2{300, 200}));
}

TEST_F(BattleSceneTest, ATimerBoundToAPausedPawnRunsAfterTheResumeWithTheFramesItHadLeft) {
    auto admin = start(1);
    BattleScene& scene = standingScene(*admin);
    scene.handleCommand();
    const int pawn = firstPawn(scene);
    auto& world = admin->world();
    int ran = 0, free = 0;
    // Due 10 frames from now on the world's counter; the pawn id ties it to that pawn's pause. The
    // timer after it names no pawn and serves as the control.
    scene.addTimerCommand(
        10, [&ran] { ++ran; }, pawn);
    scene.addTimerCommand(10, [&free] { ++free; });
    // Moves the counter by hand and runs the timers after each step, so delays are counted
    // exactly, without the battle's own loop.
    auto advance = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            ++world.count;
            scene.performTimerCommand();
        }
    };
    // Four of the ten frames pass here, so six are left when the pawn pauses. The next 20 must not
    // use them up; after the resume, five more leave one, and the sixth runs the timer.
    advance(4);
    scene.pawnView(pawn)->pause();
    advance(20);
    EXPECT_EQ(ran, 0) << "the pawn is paused";
    EXPECT_EQ(free, 1) << "an unbound timer runs on";
    scene.pawnView(pawn)->resume();
    advance(5);
    EXPECT_EQ(ran, 0);
    advance(1);
    EXPECT_EQ(ran, 1) << "six frames were left at the pause";
    // The timer is used up by its run: 20 further frames don't repeat it.
    advance(20);
    EXPECT_EQ(ran, 1);

    // A timer added while the pawn is paused waits for the resume too; a clip cancels both kinds.
    scene.pawnView(pawn)->pause();
    scene.addTimerCommand(
        3, [&ran] { ++ran; }, pawn);
    // The timer is held by the pawn's view during the pause instead of counting down.
    EXPECT_EQ(scene.pawnView(pawn)->heldTimers(), 1u);
    // Starting a clip discards the held timer, so the 10 frames after the resume, more than its 3,
    // leave ran at 1.
    scene.pawnView(pawn)->playAnimation("hurt", false);
    scene.pawnView(pawn)->resume();
    advance(10);
    EXPECT_EQ(ran, 1);
}

TEST_F(BattleSceneTest, TimerCasesByDelay) {
    auto admin = start(1);
    BattleScene& scene = standingScene(*admin);
    auto& world = admin->world();
    int ran = 0;
    // Runs inside addTimerCommand itself: performTimerCommand isn't called before the check. A
    // negative delay is treated the same way.
    scene.addTimerCommand(0, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1) << "a timer of 0 frames runs at once";
    scene.addTimerCommand(-2, [&ran] { ++ran; });
    EXPECT_EQ(ran, 2);
    // At double speed the world passes two frames between runs: one due at the odd frame runs too.
    scene.addTimerCommand(3, [&ran] { ++ran; });
    // The timer is due 3 frames on. After this step the counter is 2 ahead and it waits; after the
    // next it is 4 ahead, having skipped 3. A test for the exact frame would never fire, so a due
    // frame already passed must count too.
    world.count += 2;
    scene.performTimerCommand();
    EXPECT_EQ(ran, 2);
    world.count += 2;
    scene.performTimerCommand();
    EXPECT_EQ(ran, 3);
}

TEST_F(BattleSceneTest, ASoundPushedThreeTimesInAFramePlaysOnce) {
    auto admin = start(1);
    BattleScene& scene = standingScene(*admin);
    auto* audio = dynamic_cast<engine::RecordingAudio*>(&engine::audio());
    ASSERT_NE(audio, nullptr);
    const std::string hit = driver->sandbox().write("sound/hit.mp3", "x").string();
    const std::string other = driver->sandbox().write("sound/other.mp3", "x").string();
    // Marks where the record stands, so sounds played while the battle was starting aren't
    // counted.
    const std::size_t before = audio->calls().size();
    for (int i = 0; i < 3; ++i) scene.pushSoundQueue(hit);
    // An empty path must be ignored and not reach the audio engine as an effect.
    scene.pushSoundQueue("");
    scene.pushSoundQueue(other);
    scene.updatePerFrames();
    std::vector<std::string> played;
    for (std::size_t i = before; i < audio->calls().size(); ++i)
        if (audio->calls()[i].op == "effect") played.push_back(audio->calls()[i].path);
    // Sorted because the order of the sounds within one frame is no part of the rule. The five
    // pushes come down to two effects: three equal ones merge and the empty one drops out.
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, (std::vector<std::string>{hit, other}));
    scene.updatePerFrames();
    EXPECT_TRUE(scene.soundQueue().empty());
}

// While a cut-in plays for one pawn, a big skill that needs none (an enemy's) joins the phase
// already under way: the queue holding any pawn is enough, not more than one.
TEST_F(BattleSceneTest, ABigSkillWithoutACutInDuringACutInStartsNoSecondPause) {
    auto admin = start(1);
    BattleScene& scene = standingScene(*admin);
    scene.handleCommand();
    auto& world = admin->world();
    const int enemy = world.c.pawn_entity_2.front();
    // Puts a side-1 pawn in the cut-in queue by hand, which makes the scene believe a cut-in is
    // under way without playing one.
    scene.mpEffectQueue().push_back(world.c.pawn_entity_1.front());
    // A probe: a pause for a big skill would move waiting commands out of this queue, so finding
    // it still here shows that none took place.
    world.q.view_command_queue.push_back(view_command(state_modify::pos, {enemy, 500, 300}));
    scene.handle(view_command(state_modify::mp_effect, {enemy}));
    EXPECT_EQ(world.q.view_command_queue.size(), 1u) << "nothing was parked: no pause";
    // The enemy is registered for the big-skill phase although its command started neither a pause
    // nor a loop.
    EXPECT_EQ(scene.mpPawn().count(enemy), 1u);
    EXPECT_EQ(admin->installedLoop(), 0) << "the big-skill loop waits for the cut-in";

    // With an empty queue the same command pauses and starts the big-skill loop at once.
    scene.mpEffectQueue().clear();
    // Here the phase runs its opening within this one call: the probe is parked by the pause, the
    // loop changes from 0 to 2, and the probe is back in the queue. As the enemy needs no cut-in,
    // inCutIn() stays false.
    scene.handle(view_command(state_modify::mp_effect, {enemy}));
    EXPECT_EQ(admin->installedLoop(), 2);
    EXPECT_FALSE(scene.inCutIn());
    EXPECT_EQ(world.q.view_command_queue.size(), 1u) << "the parked command came back";
}

TEST_F(BattleSceneTest, TheVictoryPoseWaitsForSkillClipsButNotForEver) {
    auto admin = start(1);
    BattleScene& scene = standingScene(*admin);
    scene.handleCommand();
    const int hero = admin->world().c.alive_pawn_1.front();
    // A skill clip that never ends.
    scene.animModel(hero)->playAnimation_("skill1", true);
    scene.showVictory();
    // At 30 frames a second this is 4 s, still inside the 5 s limit, so the skill clip is left
    // alone. The 45 frames below bring it to 5.5 s, when the win clip replaces it even though the
    // skill never ended.
    ASSERT_TRUE(driver->frames(120));
    EXPECT_TRUE(scene.victoryRetrying());
    EXPECT_EQ(scene.animModel(hero)->getCurrentAnimation(), "skill1");
    ASSERT_TRUE(driver->frames(45));
    EXPECT_FALSE(scene.victoryRetrying()) << "the retry gives up after 5 s";
    EXPECT_EQ(scene.animModel(hero)->getCurrentAnimation(), "win");
}

TEST_F(BattleSceneTest, CharacterSkeletonRules) {
    auto admin = start(1);
    BattleScene& scene = standingScene(*admin);
    scene.handleCommand();
    AnimModelPtr m = scene.animModel(firstPawn(scene));
    int calls = 0;
    // Code that waits for a clip's end would hang if a missing clip stayed silent, so the callback
    // has to come even when nothing can play.
    m->playAnimation_("no_such_clip", false, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1) << "a missing clip calls back at once";

    // Asks for a single run on purpose. The clip name overrides the loop flag, so calls must still
    // be 1 after 60 frames.
    m->playAnimation_("run", false, [&calls] { ++calls; });
    ASSERT_TRUE(driver->frames(60));
    EXPECT_EQ(calls, 1) << "run loops whatever is asked and never calls back";

    // The ordinary case for contrast: a single clip that exists calls back once at its end, taking
    // calls from 1 to 2.
    m->playAnimation_("hurt", false, [&calls] { ++calls; });
    ASSERT_TRUE(driver->frames(30));
    EXPECT_EQ(calls, 2);

    m->die();
    // Refused after death, and its callback is dropped too: calls stays at 2. Code that chains on
    // a callback must not count on one from a dead pawn.
    m->playAnimation_("attack", false, [&calls] { ++calls; });
    EXPECT_EQ(m->getCurrentAnimation(), "dead");
    EXPECT_EQ(calls, 2) << "nothing plays after the death clip";
    // Clearing the tracks lifts the block set by the death clip, so the model can play again.
    m->clearTracks();
    m->attack();
    EXPECT_EQ(m->getCurrentAnimation(), "attack");

    m->setTimeScale(1.5f);
    m->setGameSpeed(2);
    // The two factors multiply, 1.5 * 2 = 3, so neither setter overwrites the other's value.
    EXPECT_FLOAT_EQ(m->getTimeScale(), 3);

    // The battle idle asked to loop while it loops goes on undisturbed; asked once, it restarts.
    m->playAnimation_("wait3", true);
    ASSERT_TRUE(driver->frames(5));
    // The track time tells a clip that goes on from one that restarts: both have the same name,
    // but a restart sets the time back.
    const float into = m->getAnimation().trackTime();
    EXPECT_GT(into, 0);
    m->playAnimation_("wait3", true);
    EXPECT_FLOAT_EQ(m->getAnimation().trackTime(), into);
    m->playAnimation_("wait3", false);
    EXPECT_LT(m->getAnimation().trackTime(), into);

    // A buff scale asked during an ease eases on from the size reached.
    m->setBuffScale(1.5f);
    // Stops in the middle of the ease, which is why the scale must lie strictly between 1 and 1.5.
    ASSERT_TRUE(driver->frames(7));
    const float reached = m->getScaleX();
    EXPECT_GT(reached, 1);
    EXPECT_LT(reached, 1.5f);
    m->setBuffScale(2);
    EXPECT_FLOAT_EQ(m->getScaleX(), reached) << "no jump";
    // Long enough for the second ease to finish, so both axes must have arrived exactly at 2.
    ASSERT_TRUE(driver->frames(16));
    EXPECT_FLOAT_EQ(m->getScaleX(), 2);
    EXPECT_FLOAT_EQ(m->getScaleY(), 2);
}

TEST_F(BattleSceneTest, ADeathPlaysItsClipThenHidesThePawnAndDropsLaterClips) {
    auto admin = start(1);
    BattleScene& scene = standingScene(*admin);
    scene.handleCommand();
    const int pawn = firstPawn(scene);
    scene.handle(view_command(state_modify::die, {pawn, 0}));
    // Sent in the same frame as the death: the attack must not replace the dead clip, or the pawn
    // would never reach the end that hides it.
    scene.handle(view_command(state_modify::anim, {pawn, 10, "attack", battle::vc_arg::empty(), 1}));
    EXPECT_EQ(scene.animModel(pawn)->getCurrentAnimation(), "dead");
    // Leaves time for the death clip to end; hiding the model must take the head layer with it.
    ASSERT_TRUE(driver->frames(40));
    EXPECT_FALSE(scene.animModel(pawn)->isVisible());
    EXPECT_FALSE(scene.pawnView(pawn)->getHeadLayer()->isVisible());
}

TEST_F(BattleSceneTest, ABattleThatIsNoStageShowsItsResultInThePlayersLanguage) {
    auto admin = start(1);
    auto* scene = dynamic_cast<CampaignBattleScene*>(&standingScene(*admin));
    ASSERT_TRUE(scene);
    ASSERT_FALSE(scene->hasCampaign());
    scene->handleCommand();
    const engine::NodePtr stage = scene->stage();
    // Everybody standing is a three-star win; nobody left is a defeat.
    struct Case {
        bool wiped;
        const char* key;
        int stars;
    };
    // The order matters: the wiped case empties the list of living pawns and nothing refills it,
    // so the win has to come first.
    for (const Case& c : {Case{false, "BATTLE_RESULT_WIN", 3}, Case{true, "BATTLE_RESULT_LOSE", 0}}) {
        if (c.wiped) admin->world().c.alive_pawn_1.clear();
        scene->sendResult();
        auto label = std::dynamic_pointer_cast<engine::Label>(stage->getChildByName("battle_end"));
        ASSERT_TRUE(label) << c.key;
        // Without this, a missing translation could match an empty label and pass.
        EXPECT_FALSE(tr(c.key).empty()) << c.key;
        EXPECT_EQ(label->getString(), tr(c.key));
        for (int k = 1; k <= 3; ++k) {
            auto star = std::dynamic_pointer_cast<engine::Sprite>(
                stage->getChildByName("battle_end_star_" + std::to_string(k)));
            // Checks presence and absence at once: with 3 stars all three nodes must exist, with 0
            // none may.
            EXPECT_EQ(star != nullptr, k <= c.stars) << c.key << " " << k;
            if (star) {
                EXPECT_FALSE(star->isPlaceholder()) << k;
            }
        }
        // The result nodes are found by name, so those of the win must go before the defeat is
        // drawn; left in place, its three stars would be found in the second round.
        label->removeFromParent();
        for (int k = 1; k <= 3; ++k)
            if (auto star = stage->getChildByName("battle_end_star_" + std::to_string(k)))
                star->removeFromParent();
    }
}

}  // namespace
}  // namespace ozu::test
