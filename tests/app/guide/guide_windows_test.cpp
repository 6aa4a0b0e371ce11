// A new player's guide windows against the development server: the crawl, the overlay's touch
// rules and its skip, the watchdog, and the story player.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/core/event_names.h"
#include "app/core/subscription.h"
#include "app/guide/guide_watchdog.h"
#include "app/guide/windows/guide_window.h"
#include "app/guide/windows/start_guide_window.h"
#include "app/guide/windows/story_window.h"
#include "app/helpers/guide_functions.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/ui/alert_window.h"
#include "app/ui/base_scene.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/layer_color.h"
#include "engine/scene/director.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu::test {
namespace {

class GuideWindowsTest : public testing::Test {
protected:
    // A brand-new account: the main scene opens the crawl.
    void SetUp() override {
        ClientDriver::Options options;
        options.serverUrl = server.url();
        options.loginAccount = "guide_first_hour";
        driver = std::make_unique<ClientDriver>(options);
        ASSERT_TRUE(driver->start());
        ASSERT_TRUE(driver->waitForWindow("start_guide", 1800));
        ASSERT_TRUE(driver->waitForNetwork(600));
    }

    // A prologue the crawl started goes with the test: only one battle runs at a time.
    void TearDown() override {
        if (WorldAdmin* running = WorldAdmin::running()) running->exit();
        driver.reset();
    }

    WindowManager& windows() { return driver->context().windowManager(); }
    SelfPlayer& self() { return *driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER); }
    StoryData& story() { return self().storyData(); }
    long long stored(const char* key) {
        return dev::DevPlayer::load(server.server().store(), self().playerID.value_or(0))->get(key);
    }
    int saves() { return server.server().received(mid::SAVE_STORY); }
    std::shared_ptr<StartGuideWindow> crawl() {
        return std::dynamic_pointer_cast<StartGuideWindow>(windows().getWindow("start_guide"));
    }
    // The crawl ended, as the skip ends it: the guide at its first step, in the city.
    void pastTheCrawl() {
        crawl()->overGuide();
        ASSERT_TRUE(driver->waitFor(!Condition::window("start_guide"), 120));
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_EQ(story().getGuideID(), 300101);
        // The prologue that the crawl starts is left at once: these tests work the city's windows.
        ASSERT_TRUE(driver->waitForScene("PrologueBattleScene", 60));
        WorldAdmin::running()->exit();
        ASSERT_TRUE(driver->waitForScene("MainScene", 60));
    }
    std::shared_ptr<GuideWindow> overlay() {
        return std::dynamic_pointer_cast<GuideWindow>(windows().getWindow("guide"));
    }
    engine::TouchDispatcher& touches() { return engine::Director::getInstance().getTouchDispatcher(); }
    // A touch that begins and ends within one frame.
    void touch(engine::Vec2 at) {
        touches().touchBegan(7, at);
        touches().touchEnded(7, at);
    }

    // After a skip nothing covers the windows: no shelter, no overlay, and a window's button works.
    void expectFree() {
        auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get());
        ASSERT_TRUE(scene);
        EXPECT_FALSE(scene->isShelterShown());
        EXPECT_FALSE(windows().isWindowOpen("guide"));
        ASSERT_TRUE(driver->tap(Target::named("main_bottom_main/hero_btn")));
        EXPECT_TRUE(driver->waitForWindow("hero_collect", 120)) << "the bottom bar answers after the skip";
    }

    DevServerHost server;
    std::unique_ptr<ClientDriver> driver;
};

TEST_F(GuideWindowsTest, TheCrawlRisesPerTickAndADoubleSkipTakesOneStep) {
    auto window = crawl();
    ASSERT_TRUE(window);
    // 1.4 a tick, whatever time the frame took.
    for (float dt : {0.5f, 1.0f / 30}) {
        const float before = window->offset();
        window->scrollStep(dt);
        EXPECT_NEAR(window->offset() - before, 1.4, 0.001) << dt;
    }
    // A touch on the text does nothing; only the skip, or the tap area after the stop, ends it.
    ASSERT_TRUE(driver->tap(Target::at({640, 360})));
    EXPECT_TRUE(windows().isWindowOpen("start_guide"));
    EXPECT_FALSE(window->tapArea());

    const int savesBefore = saves();
    window->overGuide();
    window->overGuide();
    ASSERT_TRUE(driver->frames(30));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_FALSE(windows().isWindowOpen("start_guide"));
    EXPECT_EQ(story().getGuideID(), 300101);
    EXPECT_EQ(saves() - savesBefore, 1);
    EXPECT_EQ(stored("guide_id"), 300101);
}

TEST_F(GuideWindowsTest, TheCrawlStopsOnceTheTextHasRisenAndEndsSevenSecondsLater) {
    auto window = crawl();
    // Long enough for any text to rise through the area.
    for (int i = 0; i < 20000 && !window->stopped(); ++i) window->scrollStep(1.0f / 30);
    ASSERT_TRUE(window->stopped());
    ASSERT_TRUE(window->tapArea());
    ASSERT_TRUE(driver->frames(6 * 30));
    EXPECT_TRUE(windows().isWindowOpen("start_guide"));
    ASSERT_TRUE(driver->waitFor(!Condition::window("start_guide"), 2 * 30));
    EXPECT_EQ(story().getGuideID(), 300101);
}

TEST_F(GuideWindowsTest, TheOverlayPassesTheHoleAndBlocksAndCountsTheRest) {
    pastTheCrawl();
    story().setGuideID_(300110);  // a step with a tip
    // What lies below the overlay, above every other window.
    auto probe = engine::LayerColor::create({0, 0, 0, 0}, 1280, 720);
    int reached = 0;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->hitTestBounds = false;
    listener->swallowTouches = true;
    listener->onBegan = [&](const engine::Touch&) {
        ++reached;
        return true;
    };
    auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get());
    ASSERT_TRUE(scene);
    scene->addChild(probe, BaseScene::WINDOW_LAYER_FROM_Z_ORDER + 4);
    touches().addListener(probe, listener);

    std::vector<std::string> closed;
    GuideWindowOptions options;
    options.point = engine::Vec2{400, 300};
    options.size = engine::Size{120, 80};
    options.callback = [&] { closed.push_back("first"); };
    showGuideWnd(nullptr, options);
    ASSERT_TRUE(overlay());
    ASSERT_TRUE(driver->frames(2));
    EXPECT_FALSE(scene->isShelterShown());
    EXPECT_TRUE(overlay()->hasTip());
    EXPECT_TRUE(overlay()->dimmed());
    ASSERT_TRUE(driver->frames(10));
    ASSERT_TRUE(driver->screenshot("guide_step_300110.png"));

    struct Case {
        const char* what;
        engine::Vec2 at;
        int reached, clicks;
        bool toast;
    } cases[] = {
        {"inside the hole", {400, 300}, 1, 0, false},
        {"on the hole's edge", {460, 300}, 1, 1, false},
        {"outside, second", {900, 600}, 1, 2, false},
        {"outside, third", {900, 600}, 1, 3, true},
    };
    for (const Case& c : cases) {
        touch(c.at);
        EXPECT_EQ(reached, c.reached) << c.what;
        EXPECT_EQ(overlay()->clickTime(), c.clicks) << c.what;
        EXPECT_EQ(windows().isWindowOpen("toast"), c.toast) << c.what;
    }

    // An open alert takes its touches; the overlay neither takes nor counts them.
    AlertWindow::open(windows(), AlertType::CONFIRM, {"?"});
    ASSERT_TRUE(driver->frames(2));
    touch({900, 600});
    EXPECT_EQ(overlay()->clickTime(), 3);
    windows().closeWindow("alert", {}, {.skipAnimation = true});

    // The next step is a new overlay: the old one's callback runs and counting starts afresh;
    // canClick lets everything through.
    options.canClick = true;
    options.callback = {};
    showGuideWnd(nullptr, options);
    ASSERT_TRUE(driver->frames(2));
    EXPECT_EQ(closed, std::vector<std::string>{"first"});
    touch({900, 600});
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(overlay()->clickTime(), 0);
}

TEST_F(GuideWindowsTest, AStepWithoutARowShowsNoTipAndAnUnscaledHole) {
    pastTheCrawl();
    story().onDataFromBackend({{"guide_id", 300999}});
    GuideWindowOptions options;
    options.point = engine::Vec2{640, 360};
    options.size = engine::Size{100, 100};
    showGuideWnd(nullptr, options);
    ASSERT_TRUE(overlay());
    EXPECT_TRUE(overlay()->placed());
    EXPECT_FALSE(overlay()->hasTip());
    ASSERT_TRUE(overlay()->holeSprite());
    EXPECT_FLOAT_EQ(overlay()->holeSprite()->getScaleX(), 1);
}

TEST_F(GuideWindowsTest, SkipThenYesEndsTheGuideOnTheServerOnce) {
    pastTheCrawl();
    story().setGuideID_(300110);
    int overs = 0;
    Subscription over{driver->context().dispatcher(), event::NEW_GUIDE_OVER, [&](Event&) { ++overs; }};
    GuideWindowOptions options;
    options.point = engine::Vec2{400, 300};
    options.size = engine::Size{120, 80};
    showGuideWnd(nullptr, options);
    ASSERT_TRUE(driver->frames(15));
    ASSERT_TRUE(driver->tap(Target::named("guide/skip")));
    ASSERT_TRUE(driver->waitUntilShown("alert/yes", 60));
    ASSERT_TRUE(driver->frames(15));
    ASSERT_TRUE(driver->tap(Target::named("alert/yes")));
    ASSERT_TRUE(driver->waitFor(!Condition::window("guide"), 60));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(story().getGuideID(), 300185);
    EXPECT_EQ(stored("guide_id"), 300185);
    EXPECT_EQ(overs, 1);
    expectFree();
}

TEST_F(GuideWindowsTest, AStepNobodyPlacesOffersTheSkipAfterTenSeconds) {
    // A prologue left before its end leaves the city behind the shelter, with no host for the step.
    pastTheCrawl();
    auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get());
    ASSERT_TRUE(scene && scene->isShelterShown());
    ASSERT_TRUE(driver->frames(9 * 30));
    EXPECT_FALSE(windows().isWindowOpen("alert"));
    ASSERT_TRUE(driver->waitForWindow("alert", 2 * 30));
    EXPECT_TRUE(GuideWatchdog::get().prompting());
    EXPECT_FALSE(scene->isShelterShown());
    ASSERT_TRUE(driver->frames(15));
    ASSERT_TRUE(driver->tap(Target::named("alert/yes")));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(stored("guide_id"), 300185);
    expectFree();
}

class StoryWindowTest : public GuideWindowsTest {
protected:
    void SetUp() override {
        GuideWindowsTest::SetUp();
        pastTheCrawl();
        // Readable from here on, as the prologue leaves the player.
        if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
            scene->hideGuildShelterLayer();
    }
    std::shared_ptr<StoryWindow> player() {
        return std::dynamic_pointer_cast<StoryWindow>(windows().getWindow("story"));
    }
};

TEST_F(StoryWindowTest, TapsAndTheSkipAfterTheLastLineEndTheStoryOnce) {
    int callbacks = 0;
    StoryWindow::open(windows(), 1201, [&] {
        ++callbacks;
        story().setNextGuideID();
    });
    ASSERT_TRUE(driver->frames(20));
    auto window = player();
    ASSERT_TRUE(window);
    const int savesBefore = saves();
    touch({640, 360});
    // What a second tap, the skip or a timed end would do while the window is closing.
    window->nextPlayNew();
    window->skipButtonClick();
    touch({640, 360});
    ASSERT_TRUE(driver->waitFor(!Condition::window("story"), 90));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(story().getGuideID(), 300102);
    EXPECT_EQ(stored("story_id"), 1201);
    // The story's own save and the guide's step.
    EXPECT_EQ(saves() - savesBefore, 2);
}

TEST_F(StoryWindowTest, TheNewYearStoryHasNoSkipAndEndsFiveSecondsAfterItsLastLine) {
    int callbacks = 0;
    StoryWindow::open(windows(), 2018, [&] { ++callbacks; }, {.hideSkip = true});
    ASSERT_TRUE(driver->frames(20));
    ASSERT_TRUE(player());
    EXPECT_FALSE(player()->skipButton());
    for (int i = 0; i < 4; ++i) {
        touch({640, 360});
        ASSERT_TRUE(driver->frames(2));
    }
    EXPECT_EQ(player()->playIndex(), 6);
    ASSERT_TRUE(driver->frames(4 * 30));
    EXPECT_EQ(callbacks, 0);
    ASSERT_TRUE(driver->waitFor(!Condition::window("story"), 2 * 30));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(StoryWindowTest, AMissingScriptStillRecordsItAndCallsBack) {
    int callbacks = 0;
    StoryWindow::open(windows(), 1299, [&] { ++callbacks; });
    ASSERT_TRUE(driver->waitFor(!Condition::window("story"), 60));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(stored("story_id"), 1299);
}

TEST_F(StoryWindowTest, TheSkipRecordsTheStoryAsAFullPlayDoes) {
    int callbacks = 0;
    StoryWindow::open(windows(), 1205, [&] { ++callbacks; });
    ASSERT_TRUE(driver->frames(20));
    ASSERT_TRUE(player() && player()->skipButton());
    ASSERT_TRUE(driver->screenshot("guide_story_1205.png"));
    ASSERT_TRUE(driver->tap(Target::named("story_skip")));
    ASSERT_TRUE(driver->waitFor(!Condition::window("story"), 60));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(stored("story_id"), 1205);
}

TEST_F(StoryWindowTest, AStoryPointHidesTheWindowAndHoldsTapsUntilResumed) {
    int callbacks = 0;
    StoryWindow::open(windows(), 1205, [&] { ++callbacks; });
    ASSERT_TRUE(driver->frames(20));
    auto window = player();
    ASSERT_TRUE(window);
    nlohmann::json told;
    Subscription heard(window->events(), event::STORY_COMPLETE, [&](Event& e) { told = e.params; });
    const long long at = window->playIndex();
    window->enterStoryPoint();
    EXPECT_EQ(told.value("count", 0), 1);
    EXPECT_FALSE(window->isVisible());
    touch({640, 360});
    ASSERT_TRUE(driver->frames(2));
    EXPECT_EQ(window->playIndex(), at) << "no tap while held";
    window->resumeBattleStory();
    EXPECT_TRUE(window->isVisible());
    touch({640, 360});
    ASSERT_TRUE(driver->frames(2));
    EXPECT_EQ(window->playIndex(), at + 1);
    EXPECT_EQ(callbacks, 0);
    // Ended here, so the callback runs while its counter lives.
    window->skipButtonClick();
    ASSERT_TRUE(driver->waitFor(!Condition::window("story"), 60));
    EXPECT_EQ(callbacks, 1);
}

TEST(StoryText, ThePlayersNameStandsInOnePassAndPortraitsStayUnderImages) {
    EXPECT_EQ(StoryWindow::replacePlayerName("=playername=，你好，=playername=！", "阿明"),
              "阿明，你好，阿明！");
    // A name that holds the token is not replaced again.
    EXPECT_EQ(StoryWindow::replacePlayerName("a=playername=b", "=playername="), "a=playername=b");
    struct Case {
        const char* path;
        bool allowed;
    } cases[] = {
        {"images/story/ruike.png", true},    {"images/home_card/10001001.png", true},
        {"images/../secret.png", false},     {"/etc/passwd", false},
        {"res/images/story/a.png", false},   {"", false},
        {"images\\story\\ruike.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(StoryWindow::portraitPathAllowed(c.path), c.allowed) << c.path;
}

}  // namespace
}  // namespace ozu::test
