/*
 * Exercises the base window from the reading of its layout to its closing: names and text styling,
 * the close button, timers, event subscriptions, block layers and the background of function
 * pages. Most tests open windows through a manager built from table rows, while a few make a bare
 * window and hand it a node tree directly. Tests that need their own window class register it with
 * a second manager over the same scene, table and dispatcher. Time passes only when a test steps
 * the system or the director, so results of timers must be checked after a step.
 */
#include <gtest/gtest.h>

#include "engine/nodes/label.h"
#include "window_fixture.h"

namespace ozu {
namespace {

using test::RecordingWindow;
using test::windowRow;
using test::WindowSystem;

// The layout name with its "$" parts is set before the label goes into a tree, because
// setupContentView_ reads the styling from it and then shortens it.
engine::LabelPtr label(const std::string& name) {
    auto l = engine::Label::createWithTTF("x", "", 20);
    l->setName(name);
    return l;
}

// Makes a window without a table row and without opening it, so the caller's pointer decides how
// long it lives. init() is a separate call after construction.
WindowPtr holder(WindowManager& manager) {
    auto w = std::make_shared<BaseWindow>(manager, std::nullopt, nlohmann::json::object());
    w->init();
    return w;
}

TEST(BaseWindow, NodeNamesCarryTheirTextStyling) {
    WindowSystem ws({});
    struct Case {
        const char* layoutName;
        const char* indexed;
        int outline;
        bool shadow;
    };
    // The number after the comma is the outline width: "3B332BFF,2" gives 2. A zero or missing
    // width after a colour also switches the shadow off, while "$shadow" without a colour keeps
    // it. A name of another kind, such as sound_button, gets no text styling at all.
    const std::vector<Case> cases = {
        {"plain", "plain", 0, false},
        {"label$Text$shadow", "label", 0, true},
        {"label$Text$3B332BFF,0$shadow", "label", 0, false},
        {"label$Text$3B332BFF,$shadow", "label", 0, false},
        {"title$Text$3B332BFF,2$shadow", "title", 2, true},
        {"title$Text$3B332BFF,2", "title", 2, false},
        {"icon$sound_button$shadow", "icon", 0, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new window and tree, so no name or style carries over.
        WindowPtr w = holder(*ws.manager);
        auto root = engine::Node::create();
        auto l = label(c.layoutName);
        root->addChild(l);
        w->setupContentView_(root);
        EXPECT_EQ(w->nodeByName(c.indexed), l) << c.layoutName;
        EXPECT_EQ(l->getName(), c.indexed);
        EXPECT_EQ(l->getOutlineWidth(), c.outline) << c.layoutName;
        EXPECT_EQ(l->isShadowEnabled(), c.shadow) << c.layoutName;
    }
    WindowPtr w = holder(*ws.manager);
    auto root = engine::Node::create();
    auto l = label("title$Text$3B332BFF,2$shadow");
    // The low alpha is there to show that styling makes the text opaque, as checked below.
    l->setTextColor({10, 20, 30, 100});
    root->addChild(l);
    w->setupContentView_(root);
    // The colour is read as hex pairs for red, green, blue and alpha: 3B is 59, 33 is 51, 2B is 43
    // and FF is 255.
    EXPECT_EQ(l->getOutlineColor(), (engine::Color4B{59, 51, 43, 255}));
    EXPECT_EQ(l->getTextColor(), (engine::Color4B{10, 20, 30, 255}));
}

TEST(BaseWindow, LaterNodeOfTheSameNameWinsAndTheRootIsNotIndexed) {
    WindowSystem ws({});
    WindowPtr w = holder(*ws.manager);
    auto root = engine::Node::create();
    root->setName("root");
    auto first = engine::Node::create();
    first->setName("count");
    auto inner = engine::Node::create();
    // Shortened, this name is "count" as well, so three nodes compete. The child is visited with
    // its parent, before the second sibling. A walk level by level would end on this node instead.
    inner->setName("count$Text");
    first->addChild(inner);
    auto second = engine::Node::create();
    second->setName("count");
    root->addChild(first);
    root->addChild(second);
    w->setupContentView_(root);
    EXPECT_EQ(w->nodeByName("count"), second);
    EXPECT_FALSE(w->nodeByName("root"));
    EXPECT_FALSE(w->nodeByName("missing"));
}

TEST(BaseWindow, LayoutFromTheRowSizesTheWindowAndWiresTheCloseButton) {
    WindowSystem ws({windowRow("alert", {{"class", "TestWindow"},
                                         {"res", "windows/others/alert_window/alert_window.csb"}}),
                     windowRow("bare", {{"res", ""}})});
    WindowPtr w = ws.manager->openWindow("alert");
    EXPECT_EQ(w->getContentSize(), (engine::Size{1280, 720}));
    ASSERT_TRUE(w->closeButton());
    EXPECT_TRUE(w->container());
    EXPECT_TRUE(w->isCascadeOpacityEnabled());
    EXPECT_TRUE(w->nodeByName("bg")->isCascadeOpacityEnabled());

    // The tap goes to the button's anchor point in world coordinates, so it hits wherever the
    // layout places the button.
    const engine::Vec2 at = w->closeButton()->convertToWorldSpaceAR({0, 0});
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(1, at);
    touches.touchEnded(1, at);
    EXPECT_FALSE(ws.manager->isWindowOpen("alert"));

    WindowPtr bare = ws.manager->openWindow("bare");
    EXPECT_FALSE(bare->contentView());
    EXPECT_EQ(bare->getContentSize(), (engine::Size{0, 0}));
}

TEST(BaseWindow, NamedTimersReplaceEachOtherAndStopWhenTheWindowCloses) {
    WindowSystem ws({windowRow("a")});
    WindowPtr w = ws.manager->openWindow("a");
    int first = 0, second = 0, other = 0;
    w->createScheduler("tick", 0.1f, [&](BaseWindow&) { ++first; });
    // The same name replaces the timer above before any time has passed, so the first callback
    // must never run.
    w->createScheduler("tick", 0.1f, [&](BaseWindow&) { ++second; });
    w->createScheduler("other", 0.5f, [&](BaseWindow&) { ++other; });
    ws.step(1.0f);
    EXPECT_EQ(first, 0);
    // One second at 0.1 allows about ten ticks. The bound of nine leaves room for rounding in the
    // added floats.
    EXPECT_GE(second, 9);
    EXPECT_GE(other, 1);
    ws.manager->closeWindow("a", {}, {.skipAnimation = true});
    // Taken after the close, so the comparison covers only ticks that come later.
    const int seen = second + other;
    ws.step(1.0f);
    EXPECT_EQ(second + other, seen);
}

TEST(BaseWindow, TimerOfAWindowThatIsGoneStopsWithoutCalling) {
    WindowSystem ws({});
    int calls = 0;
    {
        // The inner block drops the window before any time passes. The scheduled timer must notice
        // that and not call with a dead window.
        WindowPtr w = holder(*ws.manager);
        w->createScheduler("tick", 0.1f, [&](BaseWindow&) { ++calls; });
    }
    ws.step(0.5f);
    EXPECT_EQ(calls, 0);
}

// Overrides willClose without calling the base, which is the part that runs the function given to
// openWindow.
class ForgetfulWindow : public BaseWindow {
public:
    using BaseWindow::BaseWindow;
    void willClose(const nlohmann::json&) override {}
};

TEST(BaseWindow, OverridingWillCloseWithoutTheBaseSkipsTheWillCloseFunction) {
    WindowSystem ws({windowRow("forgetful", {{"class", "ForgetfulWindow"}})});
    // The fixture's registry is fixed; a second manager over the same scene knows the class.
    WindowClassRegistry classes;
    // The row's class name must be registered here before the registry is moved into the manager.
    classes.add<ForgetfulWindow>("ForgetfulWindow");
    WindowManager manager(engine::Director::getInstance(), *ws.windowTable, *ws.assets, ws.dispatcher,
                          std::move(classes));
    bool ran = false;
    manager.openWindow("forgetful", {}, {}, [&] { ran = true; });
    manager.closeWindow("forgetful", {}, {.skipAnimation = true});
    EXPECT_FALSE(ran);
}

// Subscribes once in each of two hooks and counts what arrives, which shows which hook runs again
// after a battle.
class SubscribingWindow : public BaseWindow {
public:
    using BaseWindow::BaseWindow;
    void onSetEventProxy() override {
        eventProxy().addEventListener("PROXY_EVENT", [this](Event&) { ++proxyHeard; });
    }
    void willOpen(const nlohmann::json&) override {
        eventProxy().addEventListener("OPEN_EVENT", [this](Event&) { ++openHeard; });
    }
    int proxyHeard = 0;
    int openHeard = 0;
};

TEST(BaseWindow, AfterABattleOnlyTheProxySubscriptionsAreBack) {
    WindowSystem ws({windowRow("city", {{"class", "SubscribingWindow"}})});
    WindowClassRegistry classes;
    classes.add<SubscribingWindow>("SubscribingWindow");
    WindowManager manager(engine::Director::getInstance(), *ws.windowTable, *ws.assets, ws.dispatcher,
                          std::move(classes));
    auto city = std::static_pointer_cast<SubscribingWindow>(manager.openWindow("city"));
    // Sends both events through the dispatcher that the second manager was given, so each call
    // raises a counter by one only while its subscription is alive.
    auto fire = [&] {
        ws.dispatcher.dispatchEvent(Event("PROXY_EVENT"));
        ws.dispatcher.dispatchEvent(Event("OPEN_EVENT"));
    };
    fire();
    EXPECT_EQ(city->proxyHeard, 1);
    EXPECT_EQ(city->openHeard, 1);

    auto& director = engine::Director::getInstance();
    // The windows are put aside before the battle scene is pushed, and loadRestoreWindow() follows
    // only when that scene is popped and a step has run. The steps of 0 let the director work
    // without time passing.
    manager.restoreWindow();
    auto battle = std::make_shared<BaseScene>(manager);
    battle->init();
    director.pushScene(battle);
    director.step(0);
    fire();
    // During the battle the window hears nothing, so the count stays at 1.
    EXPECT_EQ(city->proxyHeard, 1);
    director.popScene();
    director.step(0);
    manager.loadRestoreWindow();
    fire();
    EXPECT_EQ(city->proxyHeard, 2);
    // Restoring runs onSetEventProxy again but not willOpen. A subscription that must outlast a
    // battle therefore belongs in onSetEventProxy.
    EXPECT_EQ(city->openHeard, 1);
}

TEST(BaseWindow, BlockLayerCoversTheStageOnAnyScreenAndATapClosesTheWindow) {
    // 4:3: the visible height grows to 960 and the stage starts 120 up.
    WindowSystem ws({windowRow("dialog", {{"layout", "4"}})}, {1024, 768});
    // A width of 1280 at 4:3 gives 1280 * 768 / 1024 = 960, and centring the 720 stage leaves (960
    // - 720) / 2 = 120 below it.
    ASSERT_EQ(ws.scene->stage()->getPosition(), (engine::Vec2{0, 120}));
    // The window is much smaller than the stage, so the layer has to be placed and sized by the
    // stage and not by its parent.
    WindowPtr w = ws.manager->openWindow("dialog", {{"size", {200, 100}}});
    w->addBlockLayer();
    const engine::Vec2 stageCorner = ws.scene->stage()->convertToWorldSpace({0, 0});
    EXPECT_EQ(w->blockLayer()->convertToWorldSpace({0, 0}), stageCorner);
    EXPECT_EQ(w->blockLayer()->getContentSize(), (engine::Size{1280, 720}));

    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(1, {50, 200});
    touches.touchEnded(1, {50, 200});
    // Gives the close time to finish before the check.
    ws.step(0.1f);
    EXPECT_FALSE(ws.manager->isWindowOpen("dialog"));
}

TEST(BaseWindow, BlockLayerVariants) {
    WindowSystem ws({windowRow("dialog", {{"layout", "4"}})});
    WindowPtr w = ws.manager->openWindow("dialog", {{"size", {200, 100}}});
    int taps = 0;
    // No colour is given, so the default applies, whose opacity is checked as 200 below. The
    // function takes the place of closing the window.
    w->addBlockLayerWithTouchEvent(std::nullopt, [&] { ++taps; });
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(1, {10, 10});
    touches.touchEnded(1, {10, 10});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(w->blockLayer()->getOpacity(), 200);

    w->removeBlockLayer();
    // This variant neither calls back nor closes: the count stays at 1 and the window stays open
    // after the second tap.
    w->addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 1});
    touches.touchBegan(2, {10, 10});
    touches.touchEnded(2, {10, 10});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(ws.manager->isWindowOpen("dialog"));
}

// Takes the place of the bottom bar and records what a function page tells it.
class BottomBar : public BaseWindow, public FunctionPageHost {
public:
    using BaseWindow::BaseWindow;
    void takeBackButtons() override { ++foldings; }
    // The count never falls below zero: at 0 pages a change of -1 leaves 0.
    void addLayerNum(int n) override { pages = std::max(0, pages + n); }
    int foldings = 0;
    int pages = 0;
};

TEST(BaseWindow, FunctionPageBackgroundTellsTheBottomBar) {
    WindowSystem ws({windowRow("main_bottom_main", {{"class", "BottomBar"}}),
                     windowRow("hero_main", {{"class", "TestWindow"}, {"show_function", "1"}})});
    WindowClassRegistry classes;
    classes.add<BottomBar>("BottomBar");
    classes.add<RecordingWindow>("TestWindow");
    WindowManager manager(engine::Director::getInstance(), *ws.windowTable, *ws.assets, ws.dispatcher,
                          std::move(classes));
    // The bar must be open before the page, since the page reports to it while opening.
    auto bar = std::static_pointer_cast<BottomBar>(manager.openWindow("main_bottom_main"));
    // The show_function flag in this window's row is what gives it a background and makes it
    // report to the bar.
    WindowPtr page = manager.openWindow("hero_main", {{"size", {1280, 720}}});
    ASSERT_TRUE(page->windowBackground());
    EXPECT_EQ(bar->foldings, 1);
    EXPECT_EQ(bar->pages, 1);
    EXPECT_EQ(page->windowBackground()->getBoundingBox().size, (engine::Size{1280, 720}));
    // Closing the page takes back its one layer, so the count goes from 1 to 0.
    manager.closeWindow("hero_main", {}, {.skipAnimation = true});
    EXPECT_EQ(bar->pages, 0);
}

}  // namespace
}  // namespace ozu
