/*
 * Runs engine actions on nodes inside a live scene, advancing the shared director one fixed 1/30 s
 * frame at a time and checking what the nodes look like after each step. Durations are turned into
 * expected frame counts, so a lost or extra frame in an action, a sequence or a repeat fails a
 * test. The fixture's frameWhen() does the counting, and the tests that compare values step the
 * director themselves. An action advances only while its node is on stage, so nodes are added to
 * the running scene before their frames are counted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/actions/cardinal_spline.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace {

using namespace engine;

// At this step 0.1 s is 3 frames, 0.2 s is 6 and 1 s is 30; the frame counts below follow from it.
constexpr float FRAME = 1 / 30.0f;

class ActionsTest : public testing::Test {
protected:
    // The step after runWithScene() is taken before the node exists, so it never counts towards a
    // test's frames.
    void SetUp() override {
        director.reset();
        scene = Scene::create();
        director.runWithScene(scene);
        director.step(FRAME);
        node = Node::create();
        scene->addChild(node);
    }
    // The director is shared by the whole process, so the scene and its running actions must not
    // outlive the test.
    void TearDown() override { director.reset(); }

    // Steps until `done` holds and returns the 1-based frame it first held on (0: never).
    template <typename F>
    int frameWhen(F&& done, int limit = 400) {
        // The condition is asked only after a step, so one that already holds on entry still
        // returns 1. The default limit of 400 frames is a little over 13 s, longer than any action
        // timed here.
        for (int f = 1; f <= limit; ++f) {
            director.step(FRAME);
            if (done()) return f;
        }
        return 0;
    }

    // A reference to the single director, not a copy: what one test leaves in it would be seen by
    // the next without the resets.
    Director& director = Director::getInstance();
    ScenePtr scene;
    NodePtr node;
    std::vector<std::string> log;
};

TEST_F(ActionsTest, ActionsEndOnTheExactFrame) {
    struct Case {
        const char* name;
        FiniteActionPtr action;
        int frames;
    };
    // Composite lengths follow from their parts: 0.4 s + 0.6 s is 12 + 18 = 30 frames, three
    // rounds of 0.2 s are 3 x 6 = 18, and a spawn lasts as long as its longest part, 21 frames
    // rather than the 9 of the 0.3 s tint.
    Case cases[] = {
        {"move 1s", MoveBy::create(1.0f, {30, 0}), 30},
        {"delay 0.5s", DelayTime::create(0.5f), 15},
        {"sequence 0.4 + 0.6", Sequence::create({MoveBy::create(0.4f, {1, 0}), FadeOut::create(0.6f)}), 30},
        {"repeat 3 x 0.2", Repeat::create(RotateBy::create(0.2f, 10), 3), 18},
        {"spawn longest 0.7", Spawn::create({ScaleTo::create(0.7f, 2), TintTo::create(0.3f, {0, 0, 0})}), 21},
        {"eased 1s", EaseSineInOut::create(MoveTo::create(1.0f, {5, 5})), 30},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one node. Each starts with no action running because the wait before it
        // ended at a count of zero; if a case timed out, its leftover action would spoil the next
        // count as well.
        auto action = node->runAction(c.action);
        EXPECT_EQ(frameWhen([&] { return node->getNumberOfRunningActions() == 0; }), c.frames);
    }
}

TEST_F(ActionsTest, EndValuesAreExact) {
    node->setPosition(10, 10);
    // The move is relative, so (10, 10) + (30, -10) gives (40, 0), while the To actions name their
    // end values. The checks use plain equality: the last frame has to land on the end value, not
    // close to it.
    node->runAction(Spawn::create({MoveBy::create(1.0f, {30, -10}), ScaleTo::create(1.0f, 2, 3),
                                   FadeTo::create(1.0f, 100), TintTo::create(1.0f, {10, 20, 30}),
                                   RotateTo::create(1.0f, -90)}));
    for (int f = 0; f < 30; ++f) director.step(FRAME);
    EXPECT_EQ(node->getPosition(), (Vec2{40, 0}));
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(node->getRotation(), -90);
}

TEST_F(ActionsTest, MidwayValuesFollowTheCurve) {
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    // 15 of 30 frames is half the duration, so the linear move stands at 50 of 100.
    for (int f = 0; f < 15; ++f) director.step(FRAME);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);

    auto other = Node::create();
    scene->addChild(other);
    other->runAction(EaseSineIn::create(MoveBy::create(1.0f, {100, 0})));
    for (int f = 0; f < 15; ++f) director.step(FRAME);
    // A sine ease-in at half time has covered 1 - cos(45°), about 0.293 of the way, so the node is
    // near 29.3 instead of 50.
    EXPECT_NEAR(other->getPositionX(), 100 * (1 - std::cos(3.14159265f / 4)), 1e-2);

    // Rotating to an angle takes the short way round.
    other->setRotation(350);
    // From 350 to 10 the short way is +20, so halfway is 360. The long way back would pass 180
    // there. The angle is not wrapped to 0 on the way.
    other->runAction(RotateTo::create(1.0f, 10));
    for (int f = 0; f < 15; ++f) director.step(FRAME);
    EXPECT_NEAR(other->getRotation(), 360, 1e-3);
}

TEST_F(ActionsTest, EaseCurvesStartAtZeroEndAtOneAndBackOvershoots) {
    const EaseCurve curves[] = {
        EaseCurve::BACK_IN,        EaseCurve::BACK_OUT,        EaseCurve::BACK_IN_OUT,
        EaseCurve::SINE_IN,        EaseCurve::SINE_OUT,        EaseCurve::SINE_IN_OUT,
        EaseCurve::EXPONENTIAL_IN, EaseCurve::EXPONENTIAL_OUT, EaseCurve::EXPONENTIAL_IN_OUT};
    for (EaseCurve c : curves) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_NEAR(easeValue(c, 0), 0, 1e-6);
        EXPECT_NEAR(easeValue(c, 1), 1, 1e-6);
    }
    // The back curves leave the 0 to 1 range: BACK_IN first pulls behind the start and BACK_OUT
    // runs past the end before settling. Code that uses an eased value must therefore not assume
    // it stays in range.
    EXPECT_LT(easeValue(EaseCurve::BACK_IN, 0.2f), 0);
    EXPECT_GT(easeValue(EaseCurve::BACK_OUT, 0.8f), 1);
    EXPECT_NEAR(easeValue(EaseCurve::SINE_IN_OUT, 0.5f), 0.5f, 1e-6);
    EXPECT_LT(easeValue(EaseCurve::EXPONENTIAL_IN, 0.5f), 0.05f);
}

TEST_F(ActionsTest, InstantActionsInASequenceRunOnceInOrder) {
    node->setVisible(false);
    node->runAction(Sequence::create(
        {CallFunc::create([&] { log.push_back("start"); }), Show::create(), DelayTime::create(0.5f),
         CallFunc::create([&] { log.push_back("mid"); }), Hide::create(), DelayTime::create(0.5f),
         CallFunc::create([&] { log.push_back("end"); })}));
    // One step runs both leading instant actions and already spends its 1/30 s on the first delay.
    director.step(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(frameWhen([&] { return log.size() == 2; }), 14);  // 0.5 s after the start: frame 15 overall
    EXPECT_FALSE(node->isVisible());
    // The second delay begins where the first ended, so its 0.5 s takes a full 15 frames, with no
    // frame lost to the instant actions between them.
    EXPECT_EQ(frameWhen([&] { return log.size() == 3; }), 15);
    for (int f = 0; f < 10; ++f) director.step(FRAME);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionsTest, RemoveSelfEndsTheNodeAndItsOtherActions) {
    // The handle does not keep the node alive. Once the test drops its own pointer below, the
    // scene holds the node, and the handle expires when the removal lets go of it.
    NodeHandle handle = node;
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })})));
    node->runAction(Sequence::create(
        {DelayTime::create(0.35f), RemoveSelf::create(), CallFunc::create([&] { ++calls; })}));
    node.reset();
    // 0.35 s is 10.5 frames, so the removal falls in frame 11. The repeating action fires on
    // frames 3, 6 and 9 and would fire next on 12, which is why the count stays at 3.
    EXPECT_EQ(frameWhen([&] { return handle.expired(); }), 11);
    EXPECT_EQ(calls, 3);  // 0.1, 0.2, 0.3; nothing after the removal
    for (int f = 0; f < 10; ++f) director.step(FRAME);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, PerformWithDelayWaitsOffStageAndStopsWithTheNode) {
    int calls = 0;
    node->performWithDelay([&] { ++calls; }, 0.2f);
    EXPECT_EQ(frameWhen([&] { return calls == 1; }), 6);

    node->performWithDelay([&] { ++calls; }, 0.2f);
    // Passing false keeps the pending call alive. Ten steps would be enough for its 6 frames, but
    // off stage its time stands still, so after the node returns it still needs all 6.
    node->removeFromParent(false);
    for (int f = 0; f < 10; ++f) director.step(FRAME);
    EXPECT_EQ(calls, 1);
    scene->addChild(node);
    EXPECT_EQ(frameWhen([&] { return calls == 2; }), 6);

    node->performWithDelay([&] { ++calls; }, 0.2f);
    // Stopping the node's actions also drops a delayed call, so the third one never runs.
    node->stopAllActions();
    for (int f = 0; f < 10; ++f) director.step(FRAME);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionsTest, RepeatForeverKeepsItsPeriodAcrossFrames) {
    std::vector<int> frames;
    int frame = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { frames.push_back(frame); })})));
    // The loop counts with the variable the callback captured by reference, so each entry is the
    // frame on which the call ran. If every round started a frame late, the list would go 6, 13,
    // 20 instead.
    for (frame = 1; frame <= 30; ++frame) director.step(FRAME);
    EXPECT_EQ(frames, (std::vector<int>{6, 12, 18, 24, 30}));
}

TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsOffStageAndStopByTag) {
    auto loose = Node::create();
    auto move = MoveBy::create(0.1f, {10, 0});
    move->setTag(5);
    loose->runAction(move);
    // The node has no parent yet. The action is held and can be found by its tag, but the step
    // does not move the node.
    director.step(FRAME);
    EXPECT_EQ(loose->getPositionX(), 0);
    EXPECT_EQ(loose->getActionByTag(5), move);
    scene->addChild(loose);
    for (int f = 0; f < 3; ++f) director.step(FRAME);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 10);

    auto fade = FadeOut::create(1.0f);
    fade->setTag(9);
    node->runAction(fade);
    director.step(FRAME);
    // Stopping leaves the node as it is, partly faded, and does not jump to the action's end
    // value.
    node->stopActionByTag(9);
    std::uint8_t opacity = node->getOpacity();
    director.step(FRAME);
    EXPECT_EQ(node->getOpacity(), opacity);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
}

TEST_F(ActionsTest, ClonesRunIndependently) {
    auto proto = Sequence::create({MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {0, 10})});
    auto other = Node::create();
    scene->addChild(other);
    // The two clones start 3 frames apart, when the first has finished its first move. Progress
    // shared through the prototype would put one of the nodes off (10, 10) at the end.
    node->runAction(proto->clone());
    for (int f = 0; f < 3; ++f) director.step(FRAME);
    other->runAction(proto->clone());
    // The same object a second time is refused rather than restarted.
    auto running = node->getNumberOfRunningActions();
    // Anything printed on the refusal is captured and dropped, so its wording is not tested.
    testing::internal::CaptureStdout();
    auto shared = MoveBy::create(1.0f, {1, 1});
    scene->runAction(shared);
    other->runAction(shared);
    testing::internal::GetCapturedStdout();
    // The one action counted here is the node's own clone; the shared move stayed with the scene.
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getNumberOfRunningActions(), running);
    scene->stopAction(shared);
    for (int f = 0; f < 6; ++f) director.step(FRAME);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
    EXPECT_EQ(other->getPosition(), (Vec2{10, 10}));
}

// Stands in for a sprite: it gives Animate a frame to change and read back, and keeps every
// showFrame() call in order, so repeated calls for the same frame would be seen.
class FrameNode : public Node, public FrameDisplay {
public:
    void showFrame(const std::string& name) override {
        frame = name;
        shown.push_back(name);
    }
    std::string shownFrame() const override { return frame; }
    std::string frame = "idle";
    std::vector<std::string> shown;
};

TEST_F(ActionsTest, AnimateShowsEachFrameOnItsFrameAndCanRestore) {
    auto sprite = std::make_shared<FrameNode>();
    scene->addChild(sprite);
    Animation anim;
    anim.frames = {"a", "b", "c"};
    anim.delayPerUnit = 0.1f;
    anim.loops = 2;
    anim.restoreOriginalFrame = true;
    // Two loops of three 0.1 s frames last 0.6 s, exactly the 18 steps taken below. On the last of
    // them the end is reached, so "idle" is back in place of a third "c".
    sprite->runAction(Animate::create(anim));
    std::vector<std::string> perFrame;
    for (int f = 0; f < 18; ++f) {
        director.step(FRAME);
        perFrame.push_back(sprite->frame);
    }
    // Three game frames per animation frame; the first step is already 1/30 s in.
    EXPECT_EQ(perFrame, (std::vector<std::string>{"a", "a", "b", "b", "b", "c", "c", "c", "a", "a", "a", "b",
                                                  "b", "b", "c", "c", "c", "idle"}));
    // Six animation frames and the restored one: showFrame() is called when the frame changes, not
    // on every step.
    EXPECT_EQ(sprite->shown.size(), 7u);
}

TEST_F(ActionsTest, ShakeStaysWithinStrengthAndReturnsHome) {
    node->setPosition(100, 200);
    node->runAction(Shake::create(0.5f, 4));
    bool moved = false;
    // 0.5 s is 15 frames, so these 14 are the ones in which the node may be displaced; the 15th
    // must put it back exactly. Only the bounds are checked, and `moved` makes sure that a shake
    // which does nothing fails.
    for (int f = 0; f < 14; ++f) {
        director.step(FRAME);
        Vec2 p = node->getPosition();
        EXPECT_LE(std::abs(p.x - 100), 4.0f);
        EXPECT_LE(std::abs(p.y - 200), 4.0f);
        moved = moved || p != Vec2{100, 200};
    }
    EXPECT_TRUE(moved);
    director.step(FRAME);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 200}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ShakeKeepsEachAxisWithinItsOwnStrength) {
    node->setPosition(100, 200);
    // Separate strengths for x and y. With 0 for y the height has to stay exactly 200, while x may
    // go up to 6 either way.
    node->runAction(Shake::create(0.5f, 6, 0));
    bool movedX = false;
    for (int f = 0; f < 14; ++f) {
        director.step(FRAME);
        Vec2 p = node->getPosition();
        EXPECT_LE(std::abs(p.x - 100), 6.0f);
        EXPECT_EQ(p.y, 200.0f);
        movedX = movedX || p.x != 100;
    }
    EXPECT_TRUE(movedX);
}

TEST_F(ActionsTest, ProgressToMovesThePercentageLinearlyAndStopsOnTarget) {
    auto bar = ProgressTimer::create(Sprite::create());
    scene->addChild(bar);
    bar->setPercentage(100);
    bar->runAction(ProgressTo::create(0.5f, 50));
    for (int f = 1; f <= 15; ++f) {
        director.step(FRAME);
        // The percentage falls from its current 100 by 50 over 15 frames, for example to 90 on
        // frame 3.
        EXPECT_NEAR(bar->getPercentage(), 100 - 50 * f / 15.0f, 0.01f) << "frame " << f;
    }
    // One step past the end shows that the value does not run on below 50.
    director.step(FRAME);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

// The drop path: a curve through every point, relative to where the node stood, ending on the last.
TEST_F(ActionsTest, ACardinalSplinePassesThroughItsPointsFromTheStart) {
    const std::vector<Vec2> arc = {{0, 92}, {-40, 200}, {-60, 0}};
    auto spline = CardinalSplineBy::create(0.6f, arc, 0);
    EXPECT_EQ(spline->pointAt(0), (Vec2{0, 92}));
    // Three points make two equal spans, so time 0.5 is exactly the middle point and 0.25 is
    // halfway along the first span, where the straight chord is at (92 + 200) / 2 = 146.
    EXPECT_EQ(spline->pointAt(0.5f), (Vec2{-40, 200}));
    EXPECT_EQ(spline->pointAt(1), (Vec2{-60, 0}));
    const Vec2 mid = spline->pointAt(0.25f);
    EXPECT_GT(mid.y, 92 + (200 - 92) / 2.0f) << "tension 0 bows the curve past the chord";
    EXPECT_FLOAT_EQ(CardinalSplineBy::create(1, arc, 1)->pointAt(0.25f).y, 146) << "tension 1 is the chord";

    node->setPosition(100, 50);
    node->runAction(spline);
    EXPECT_EQ(frameWhen([&] { return node->getNumberOfRunningActions() == 0; }), 18);
    // The points are offsets from (100, 50), so the last one, (-60, 0), ends at (40, 50).
    EXPECT_EQ(node->getPosition(), (Vec2{40, 50}));
}

}  // namespace
