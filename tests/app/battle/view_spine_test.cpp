// The effect node's play interface: which clip plays, when the callback runs, what a newer play
// drops, the rate it hands the engine with the battle's speed, and its removal after a stop.
#include <gtest/gtest.h>

#include "app/battle/nodes/view_spine.h"
#include "battle_fixture.h"
#include "engine/scene/director.h"

namespace ozu::test {
namespace {

using ViewSpineTest = BattleFixture;

// Clips 1 to 3, 0.48 s, 0.8 s and 0.8 s long.
ViewSpinePtr glow() {
    return ViewSpine::create("skeletons/common/fx_ui_iconskill001.json",
                             "skeletons/common/fx_ui_iconskill001.atlas");
}

TEST_F(ViewSpineTest, AOneShotClipHidesTheNodeThenCallsBackAndARepeatingOneNeverDoes) {
    auto once = glow();
    bool hiddenAtCallback = false;
    int calls = 0;
    once->playOnce([&] {
        ++calls;
        hiddenAtCallback = !once->isVisible();
    });
    EXPECT_EQ(once->getCurrentAnimation(), "texiao01");
    EXPECT_TRUE(once->isVisible());
    once->update(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hiddenAtCallback) << "stopped before the callback";
    once->update(1);
    EXPECT_EQ(calls, 1);

    auto looping = glow();
    looping->play([&] { ++calls; }, true, std::nullopt, 2);
    EXPECT_EQ(looping->getCurrentAnimation(), "texiao02");
    looping->update(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(looping->isVisible());

    // A play over a one-shot still running drops its callback.
    bool dropped = true;
    auto replaced = glow();
    replaced->playOnce([&] { dropped = false; }, 1);
    replaced->play({}, true, std::nullopt, 3);
    replaced->update(2);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(replaced->isVisible());
}

TEST_F(ViewSpineTest, TheRateIsTheEffectsTimeScaleTimesTheBattleSpeed) {
    auto outside = glow();
    EXPECT_EQ(outside->gameSpeed(), 1) << "no battle runs";
    outside->play({}, true, 2.0f);
    EXPECT_FLOAT_EQ(outside->getTimeScale(), 2);
    outside->setGameSpeed(1.5f);
    EXPECT_FLOAT_EQ(outside->getTimeScale(), 3);
    outside->play({}, true);
    EXPECT_FLOAT_EQ(outside->getTimeScale(), 3) << "no time scale keeps the one set";

    auto admin = start(1, 1.5);
    ASSERT_TRUE(admin);
    auto inside = glow();
    EXPECT_FLOAT_EQ(inside->gameSpeed(), 1.5f) << "made while the battle runs at 1.5";
    inside->play({}, true, 2.0f);
    EXPECT_FLOAT_EQ(inside->getTimeScale(), 3);
    leave(*admin);
}

TEST_F(ViewSpineTest, AStopOfANodeMarkedForClearingRemovesItASecondLater) {
    auto parent = engine::Node::create();
    engine::Director::getInstance().getRunningScene()->addChild(parent);
    auto marked = glow();
    parent->addChild(marked);
    marked->clearAfterPlay();
    marked->play({}, true);
    marked->stop();
    EXPECT_FALSE(marked->isVisible());
    EXPECT_EQ(marked->getParent(), parent.get()) << "still there at once";
    ASSERT_TRUE(driver->frames(20));
    EXPECT_EQ(marked->getParent(), parent.get());
    ASSERT_TRUE(driver->frames(15));
    EXPECT_EQ(marked->getParent(), nullptr) << "gone a second after the stop";

    // Already removed by its owner: the timer finds nothing to do.
    auto gone = glow();
    parent->addChild(gone);
    gone->clearAfterPlay();
    gone->stop();
    gone->removeFromParent();
    gone.reset();
    ASSERT_TRUE(driver->frames(35));
    parent->removeFromParent();
}

}  // namespace
}  // namespace ozu::test
