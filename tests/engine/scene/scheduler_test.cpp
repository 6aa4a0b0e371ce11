/*
 * Pins down when the Scheduler runs its callbacks, mostly by updating a local instance with fixed
 * time steps and no real clock. Timers tied to an owner depend on that object being alive and not
 * paused, while global ones have no owner. The last test goes through the Director instead, to
 * show that a node's timers advance with its steps.
 */
#include "engine/scene/scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/director.h"

namespace {

using engine::Scheduler;

constexpr float FRAME = 1 / 30.0f;

// Steps the scheduler frame by frame and returns the frame numbers (1-based) on which `count`
// changed, so each firing is pinned to its frame.
template <typename F>
std::vector<int> firingFrames(Scheduler& s, int frames, F&& counter) {
    // Each unit of change adds one entry, so a counter that rises twice within a frame lists that
    // frame twice.
    std::vector<int> out;
    int last = counter();
    for (int f = 1; f <= frames; ++f) {
        s.update(FRAME);
        for (int now = counter(); last < now; ++last) out.push_back(f);
    }
    return out;
}

TEST(Scheduler, TimersFireOnTheExactFrame) {
    Scheduler s;
    int repeating = 0, once = 0, delayed = 0, limited = 0;
    s.scheduleGlobal([&](float) { ++repeating; }, 1.0f);
    s.scheduleGlobalOnce([&](float) { ++once; }, 0.5f);
    auto owner = std::make_shared<int>(0);
    s.schedule([&](float) { ++delayed; }, owner, 1.0f, Scheduler::REPEAT_FOREVER, 0.2f, false, "d");
    // A repeat count of 2 means two runs after the first, so three in all.
    s.schedule([&](float) { ++limited; }, owner, 0.1f, 2, 0, false, "l");

    // 95 frames are about 3.17 s, room for three one-second periods. The delayed timer's next run
    // would be frame 96, just outside.
    EXPECT_EQ(firingFrames(s, 95, [&] { return repeating; }), (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(delayed, 3);  // frames 6, 36, 66
    EXPECT_EQ(limited, 3);  // first run plus two repeats
}

TEST(Scheduler, DelayThenIntervalAndPerFrameEntries) {
    Scheduler s;
    auto owner = std::make_shared<int>(0);
    int delayed = 0, everyFrame = 0;
    s.schedule([&](float) { ++delayed; }, owner, 1.0f, Scheduler::REPEAT_FOREVER, 0.2f, false, "d");
    // The delay alone sets the first run: 0.2 s is frame 6, then one every 30 frames.
    EXPECT_EQ(firingFrames(s, 70, [&] { return delayed; }), (std::vector<int>{6, 36, 66}));
    s.schedule([&](float) { ++everyFrame; }, owner, 0, Scheduler::REPEAT_FOREVER, 0, false, "f");
    EXPECT_EQ(firingFrames(s, 3, [&] { return everyFrame; }), (std::vector<int>{1, 2, 3}));
}

TEST(Scheduler, LongFrameCatchesUpOnMissedPeriods) {
    Scheduler s;
    std::vector<float> dts;
    s.scheduleGlobal([&](float dt) { dts.push_back(dt); }, 1.0f);
    s.update(3.5f);
    // One update covers three whole periods, so the callback runs three times and is given the
    // period, not the 3.5 s. The remaining 0.5 s is kept, and the next 0.5 s completes the fourth.
    EXPECT_EQ(dts, (std::vector<float>{1.0f, 1.0f, 1.0f}));
    s.update(0.5f);
    EXPECT_EQ(dts.size(), 4u);
}

TEST(Scheduler, DeadTargetsAndUnscheduledEntriesNeverRun) {
    Scheduler s;
    int runs = 0;
    auto owner = std::make_shared<int>(0);
    s.schedule([&](float) { ++runs; }, owner, 0, Scheduler::REPEAT_FOREVER, 0, false, "k");
    // Scheduling does not keep the owner alive; once it is gone, its entry is skipped.
    owner.reset();
    s.update(FRAME);
    EXPECT_EQ(runs, 0);

    // An entry that unschedules itself runs once and stops.
    int id = 0;
    // The lambda reads id by reference when it runs, after the assignment has stored the real
    // value.
    id = s.scheduleGlobal(
        [&](float) {
            ++runs;
            s.unscheduleGlobal(id);
        },
        0);
    s.update(FRAME);
    s.update(FRAME);
    EXPECT_EQ(runs, 1);
}

TEST(Scheduler, PauseHoldsTargetTimeAndRescheduleReplaces) {
    Scheduler s;
    auto owner = std::make_shared<int>(0);
    int a = 0, b = 0;
    s.schedule([&](float) { ++a; }, owner, 0.5f, Scheduler::REPEAT_FOREVER, 0, false, "k");
    s.update(0.4f);
    s.pauseTarget(owner.get());
    EXPECT_TRUE(s.isTargetPaused(owner.get()));
    s.update(10.0f);
    EXPECT_EQ(a, 0);
    s.resumeTarget(owner.get());
    // Time before the pause still counts and the 10 s during it do not: 0.4 + 0.1 reaches the 0.5
    // s interval.
    s.update(0.1f);
    EXPECT_EQ(a, 1);

    // The same owner and key replace the earlier entry, so only b advances from here on.
    s.schedule([&](float) { ++b; }, owner, 0.5f, Scheduler::REPEAT_FOREVER, 0, false, "k");
    s.update(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(s.isScheduled("k", owner.get()));
    s.unscheduleAllForTarget(owner.get());
    EXPECT_FALSE(s.isScheduled("k", owner.get()));
}

TEST(Scheduler, UpdatesRunBeforeTimersByPriority) {
    Scheduler s;
    std::vector<int> order;
    auto owner = std::make_shared<int>(0);
    auto other = std::make_shared<int>(0);
    s.scheduleGlobal([&](float) { order.push_back(3); }, 0);
    s.scheduleUpdate([&](float) { order.push_back(2); }, owner, 5, false);
    s.scheduleUpdate([&](float) { order.push_back(1); }, other, -5, false);
    s.update(FRAME);
    // The lower priority number goes first, and the timer comes last although it was registered
    // first.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Scheduler, NodeTimersFollowTheVirtualClock) {
    auto& director = engine::Director::getInstance();
    director.reset();
    auto scene = engine::Scene::create();
    director.runWithScene(scene);
    // The scene must be running before its timer can advance, and this step makes it so.
    director.step(FRAME);
    int once = 0;
    scene->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    // 14 frames are 0.467 s, just short of the delay; the 15th reaches 0.5 s.
    for (int f = 1; f <= 14; ++f) director.step(FRAME);
    EXPECT_EQ(once, 0);
    director.step(FRAME);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scene->isScheduled("once"));
    director.reset();
}

}  // namespace
