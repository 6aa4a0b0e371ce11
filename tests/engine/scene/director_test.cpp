/*
 * Drives the Director singleton through screen fitting, the scene stack, pausing, application
 * state and the frame loop. Scene changes are requested first and applied by a later step, so the
 * tests alternate requests with steps and compare the recorded scene events. Each test starts and
 * ends with a reset because the Director's state outlives the test.
 */
#include "engine/scene/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/scene/frame_loop.h"

namespace {

using engine::Director;
using engine::Size;

// Builds scenes that log their life-cycle events as "name:what" in one shared list, which shows
// the order across scenes. The handlers capture this Recorder by pointer, so it must stay in place
// and outlive its scenes.
struct Recorder {
    std::vector<std::string> events;
    engine::ScenePtr make(const std::string& name) {
        auto s = engine::Scene::create();
        s->addNodeEventHandler([this, name](engine::NodeEvent e) {
            // Without this return the event would fall through to the last branch below and be
            // logged as "cleanup".
            if (e == engine::NodeEvent::ENTER_TRANSITION_FINISH) return;
            const char* what = e == engine::NodeEvent::ENTER  ? "enter"
                               : e == engine::NodeEvent::EXIT ? "exit"
                                                              : "cleanup";
            events.push_back(name + ":" + what);
        });
        return s;
    }
};

class DirectorTest : public testing::Test {
protected:
    void SetUp() override { director.reset(); }
    void TearDown() override { director.reset(); }
    Director& director = Director::getInstance();
    // Outlives the scenes, whose handlers still fire when TearDown purges them.
    Recorder r;
};

TEST_F(DirectorTest, FitRuleKeepsOneDesignSideAndStretchesTheOther) {
    struct Case {
        Size frame;
        bool narrow;
        Size visible;
    };
    // The fitted side keeps its design length and the other follows the frame's ratio: 1280 x 768
    // / 1024 = 960, 720 x 2.165 = 1558.8, and 1280 / 1.776 = 720.72.
    const Case cases[] = {
        {{1920, 1080}, false, {1280, 720}},     // 16:9 is not below 1.7777: fits the height exactly
        {{1024, 768}, true, {1280, 960}},       // 4:3 fits the width, more height shows
        {{2165, 1000}, false, {1558.8f, 720}},  // 2.165:1 fits the height, more width shows
        {{1776, 1000}, true, {1280, 720.72f}},  // just below the threshold
    };
    for (const Case& c : cases) {
        director.setFrameSize(c.frame);
        director.setDesignResolution({1280, 720});
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        EXPECT_EQ(director.isNarrowScreen(), c.narrow);
        EXPECT_NEAR(director.getVisibleSize().width, c.visible.width, 0.01);
        EXPECT_NEAR(director.getVisibleSize().height, c.visible.height, 0.01);
        EXPECT_EQ(director.getVisibleOrigin(), (engine::Vec2{0, 0}));
    }
}

TEST_F(DirectorTest, ScreenPointsMapToDesignCoordinates) {
    director.setFrameSize({1024, 768});
    director.setDesignResolution({1280, 720});
    // The scale is 1024 / 1280 = 0.8, so x is 512 / 0.8 = 640. Screen y runs down and design y
    // runs up, so the top edge maps to the visible height, 960.
    engine::Vec2 p = director.convertToGL({512, 0});
    EXPECT_NEAR(p.x, 640, 1e-3);
    EXPECT_NEAR(p.y, 960, 1e-3);
}

TEST_F(DirectorTest, SceneStackChangesTakeEffectOnTheNextStep) {
    auto a = r.make("a");
    auto b = r.make("b");
    auto c = r.make("c");

    director.runWithScene(a);
    // The request alone changes nothing; the scene becomes the running one in the step below.
    EXPECT_EQ(director.getRunningScene(), nullptr);
    director.step(0.1f);
    EXPECT_EQ(director.getRunningScene(), a);

    director.pushScene(b);
    director.step(0.1f);
    director.replaceScene(c);
    director.step(0.1f);
    // The replacement takes only the top entry, so b is cleaned up while a stays underneath. Being
    // pushed over costs a an exit but no cleanup, which is why it can enter again after the pop.
    EXPECT_EQ(director.getSceneCount(), 2u);
    director.popScene();
    director.step(0.1f);
    EXPECT_EQ(director.getRunningScene(), a);
    EXPECT_EQ(r.events, (std::vector<std::string>{"a:enter", "a:exit", "b:enter", "b:exit", "b:cleanup",
                                                  "c:enter", "c:exit", "c:cleanup", "a:enter"}));

    // Popping the last scene asks for the end at once, without waiting for a step.
    director.popScene();
    EXPECT_TRUE(director.isEndRequested());

    // Ending with a scene pushed over another: each leaves once.
    r.events.clear();
    director.reset();
    auto d = r.make("d");
    auto e = r.make("e");
    director.runWithScene(d);
    director.step(0.1f);
    director.pushScene(e);
    director.step(0.1f);
    // The reset and the steps above have logged events of their own; clearing here leaves only
    // what purge causes.
    r.events.clear();
    director.purge();
    // d already exited when e was pushed over it, so it gets only its cleanup.
    EXPECT_EQ(r.events, (std::vector<std::string>{"e:exit", "e:cleanup", "d:cleanup"}));
}

TEST_F(DirectorTest, PausedDirectorHoldsTimers) {
    int ticks = 0;
    director.getScheduler().scheduleGlobal([&](float) { ++ticks; }, 0);
    director.step(0.1f);
    director.pause();
    director.step(0.1f);
    director.resume();
    director.step(0.1f);
    // The first and third steps count; the paused one does not.
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, AppStateHandlersHearBackgroundAndForeground) {
    std::vector<engine::AppState> seen;
    director.addAppStateHandler([&](engine::AppState s) { seen.push_back(s); });
    director.enterBackground();
    director.enterForeground();
    EXPECT_EQ(seen,
              (std::vector<engine::AppState>{engine::AppState::BACKGROUND, engine::AppState::FOREGROUND}));
}

TEST_F(DirectorTest, FrameLoopRunsAtTheIntervalAndStopsOnRequest) {
    engine::ManualClock clock;
    director.setAnimationInterval(1.0 / 30);
    director.runWithScene(engine::Scene::create());
    std::vector<float> dts;
    director.getScheduler().scheduleGlobal([&](float dt) { dts.push_back(dt); }, 0);

    engine::FrameLoop loop(clock);
    loop.setFrameLimit(3);
    EXPECT_EQ(loop.run(), engine::FrameLoop::Outcome::EXIT);
    ASSERT_EQ(dts.size(), 3u);
    for (float dt : dts) EXPECT_NEAR(dt, 1 / 30.0, 1e-6);
    // Three frames of 1/30 s advance the manual clock by 0.1 s, so the test does not depend on
    // real time.
    EXPECT_NEAR(clock.now(), 0.1, 1e-9);
    EXPECT_EQ(director.getRunningScene(), nullptr);  // purged on the way out

    // Asked to restart from inside a frame: the loop ends and says so.
    director.reset();
    director.setAnimationInterval(1.0 / 30);
    // The 0.05 s delay has not passed after one frame (0.033 s) but has after two (0.067 s), so
    // the restart is asked for in frame 2.
    director.getScheduler().scheduleGlobalOnce([&](float) { director.restart(); }, 0.05f);
    engine::FrameLoop again(clock);
    EXPECT_EQ(again.run(), engine::FrameLoop::Outcome::RESTART);
    // The count is 2 and not 5: the three frames of the first loop are not carried over.
    EXPECT_EQ(director.getTotalFrames(), 2u);
}

}  // namespace
