/*
 * Checks the count-down against a hand-moved clock and a scheduler of its own, so no real time
 * passes. The scheduler decides when a tick comes and the clock decides how much is taken off; the
 * tests move them together or apart to tell the two roles from each other.
 */
#include "app/core/count_down.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/clock.h"
#include "engine/scene/scheduler.h"

namespace ozu {
namespace {

class CountDownTest : public ::testing::Test {
protected:
    // Frames of a quarter second, the clock and the scheduler moving together.
    void run(double seconds) {
        // Four frames make a second, and the added half rounds to the nearest frame: 0.5 seconds
        // give 2 frames. A quarter is exact in binary, so the steps add up without drift.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) {
            // The clock moves first, so a tick sees the time of its own frame.
            clock.advance(0.25);
            scheduler.update(0.25f);
        }
    }
    void background(double seconds) { clock.advance(seconds); }
    CountDown::Callback record() {
        // The values go into the fixture and can still be read after the count-down is gone.
        return [this](double left) { calls.push_back(left); };
    }

    engine::Scheduler scheduler;
    engine::ManualClock clock;
    std::vector<double> calls;
};

TEST_F(CountDownTest, TicksOncePerSecondUntilZero) {
    CountDown countDown(3, scheduler, clock);
    countDown.start(record());
    run(5);
    // Five seconds run but only three calls come: reaching zero ends the ticking.
    EXPECT_EQ(calls, (std::vector<double>{2, 1, 0}));
    EXPECT_FALSE(countDown.isRunning());
}

TEST_F(CountDownTest, ANegativeStartCountsAsZero) {
    CountDown countDown(-5, scheduler, clock);
    EXPECT_EQ(countDown.getRemaining(), 0);
    countDown.start(record());
    run(3);
    // One tick, one clock second later, and done.
    EXPECT_EQ(calls, (std::vector<double>{-1}));
    EXPECT_FALSE(countDown.isRunning());
}

TEST_F(CountDownTest, TimeInTheBackgroundIsTakenOffAtTheNextTick) {
    CountDown countDown(3, scheduler, clock);
    countDown.start(record());
    run(0.5);
    background(9.5);  // the frame loop stands still meanwhile
    run(3);
    // The tick falls due after one second of frames, when the clock stands at 10.5. Ten whole
    // seconds come off at once, 3 - 10 = -7, and a value below zero ends the count.
    EXPECT_EQ(calls, (std::vector<double>{-7}));
    EXPECT_FALSE(countDown.isRunning());
}

TEST_F(CountDownTest, FollowsTheClockNotTheNumberOfTicks) {
    clock.advance(10.2);
    CountDown countDown(5, scheduler, clock);
    countDown.start(record());
    // A tick within the same clock second passes the value unchanged.
    clock.advance(0.5);
    // A full second for the scheduler but half a second on the clock: at 10.7 nothing is taken
    // off, at 11.2 one second is.
    scheduler.update(1.0f);
    clock.advance(0.5);
    scheduler.update(1.0f);
    EXPECT_EQ(calls, (std::vector<double>{5, 4}));
}

TEST_F(CountDownTest, StartWhileRunningAddsNoSecondTick) {
    CountDown countDown(5, scheduler, clock);
    countDown.start(record());
    std::vector<double> other;
    countDown.start([&](double left) { other.push_back(left); });
    run(2);
    EXPECT_EQ(calls, (std::vector<double>{4, 3}));
    // The second start is ignored altogether, its callback included.
    EXPECT_TRUE(other.empty());
}

TEST_F(CountDownTest, StopKeepsTheRemainderAndStartCountsOnFromIt) {
    CountDown countDown(5, scheduler, clock);
    countDown.start(record());
    run(2);
    countDown.stop();
    run(3);
    // The three seconds spent stopped are not taken off; the next start measures from its own
    // moment, so one second later the value is 2.
    EXPECT_EQ(countDown.getRemaining(), 3);
    countDown.start(record());
    run(1);
    EXPECT_EQ(calls, (std::vector<double>{4, 3, 2}));
}

TEST_F(CountDownTest, ACallbackMayDestroyItsCountDown) {
    auto countDown = std::make_unique<CountDown>(5, scheduler, clock);
    // The object goes away inside its own first tick, so the tick must not touch it after the
    // callback returns. The frames that follow must find nothing left to call.
    countDown->start([&](double) { countDown.reset(); });
    run(3);
    EXPECT_EQ(countDown, nullptr);
}

TEST_F(CountDownTest, ADestroyedCountDownNoLongerTicks) {
    {
        // The scope ends before any frame runs, so the destructor alone has to take the tick off
        // the scheduler, which lives on.
        CountDown countDown(5, scheduler, clock);
        countDown.start(record());
    }
    run(3);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace ozu
