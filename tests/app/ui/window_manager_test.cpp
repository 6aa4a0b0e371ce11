/*
 * Checks the window manager from the outside: each test describes windows as table rows, builds a
 * fresh WindowSystem, opens and closes by name, and then looks at hooks, events, history, layers
 * and visibility. Hooks are read from RecordingWindow's static log and dispatched events from
 * EventLog, so the order of both can be compared as plain strings. The history is the list behind
 * the hide and show rules, and several tests follow its rows as windows are reopened, closed or
 * set aside for another scene. Closing with skipAnimation finishes within the call; otherwise a
 * test steps the clock.
 */
#include <gtest/gtest.h>

#include "app/core/event_names.h"
#include "app/core/subscription.h"
#include "window_fixture.h"

namespace ozu {
namespace {

using test::RecordingWindow;
using test::windowRow;
using test::WindowSystem;
using Strings = std::vector<std::string>;

// Open parameters in the form RecordingWindow::init() reads. The pair that begins with a string
// becomes an object, the inner pair of floats an array: {"size": [w, h]}.
nlohmann::json sized(float w, float h) {
    return {{"size", {w, h}}};
}

// Climbs to the topmost ancestor, which tells the scene a window hangs in. A null node gives null.
engine::Node* rootOf(engine::Node* node) {
    while (node && node->getParent()) node = node->getParent();
    return node;
}

// Window events as "event:window" or "event:show", in dispatch order.
struct EventLog {
    // The callbacks hold this object's address, so a log must stay where it was built. Create it
    // after the WindowSystem, so that it unsubscribes while the dispatcher still exists.
    explicit EventLog(EventDispatcher& dispatcher) {
        auto add = [&](std::string_view name, std::string label, bool show) {
            // The label is captured by value because the callback outlives the call to add().
            // Window events are written with the window's name, visibility events with their
            // "show" flag.
            subscriptions_.emplace_back(dispatcher, name, [this, label, show](Event& e) {
                entries.push_back(label + ":" +
                                  (show ? (e.params["show"].get<bool>() ? "true" : "false") : e.windowName));
            });
        };
        add(event::WINDOW_WILL_OPEN, "willOpen", false);
        add(event::WINDOW_DID_OPEN, "didOpen", false);
        add(event::WINDOW_WILL_CLOSE, "willClose", false);
        add(event::WINDOW_DID_CLOSE, "didClose", false);
        add(event::BG_EFFECT_VISIBLE, "bg", true);
        add(event::TOUCH_VISIBLE, "touch", true);
    }
    Strings entries;

private:
    // Declared after entries, so the subscriptions end before the list they write to is destroyed.
    std::vector<Subscription> subscriptions_;
};

// Window names from the oldest history row to the newest.
Strings historyNames(const WindowManager& manager) {
    Strings names;
    for (const auto& row : manager.getWindowHistory()) names.push_back(row.name);
    return names;
}

TEST(WindowManager, OpensInItsLayerWithHooksEventsAndHistoryInOrder) {
    WindowSystem ws({windowRow("a", {{"type", "1"}, {"priority", "3"}, {"hide_touch", "1"}})});
    EventLog events(ws.dispatcher);
    WindowPtr opened;
    WindowPtr window = ws.manager->openWindow("a", sized(100, 50), [&](const WindowPtr& w) {
        opened = w;
        EXPECT_TRUE(ws.manager->getWindowHistory().empty());  // the row comes after the callback
    });
    ASSERT_TRUE(window);
    EXPECT_EQ(opened, window);
    EXPECT_EQ(RecordingWindow::log(), (Strings{"a:proxy", "a:willOpen", "a:didOpen"}));
    // The visibility events follow didOpen. The row sets only hide_touch, so the background effect
    // stays on and touch is switched off.
    EXPECT_EQ(events.entries, (Strings{"willOpen:a", "didOpen:a", "bg:true", "touch:false"}));
    EXPECT_EQ(historyNames(*ws.manager), Strings{"a"});
    // The row's priority is the window's z order inside its layer, and its type is added to the
    // base z order of the layer: 3 and base + 1 here.
    EXPECT_EQ(window->getLocalZOrder(), 3);
    engine::Node* layer = window->getParent();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getParent(), ws.scene->stage().get());
    EXPECT_EQ(layer->getLocalZOrder(), BaseScene::WINDOW_LAYER_FROM_Z_ORDER + 1);
    EXPECT_TRUE(ws.manager->isWindowVisible("a"));
}

// Codes 0 to 8 read as a grid of three by three from the top left: the column is code % 3, the row
// code / 3. Code 4 centres the window, x = (1280 - 200) / 2 + 5 = 545 and y = (720 - 100) / 2 - 3
// = 307. The origin is at the bottom left, so the top row has y = 720 - 100 - 3 = 617.
TEST(WindowManager, PlacesByLayoutCodeAndOffset) {
    struct Case {
        int code;
        float x, y;
    };
    // A 200 x 100 window on the 1280 x 720 stage, offset (5, -3).
    for (const Case& c :
         {Case{0, 5, 617}, Case{1, 545, 617}, Case{2, 1085, 617}, Case{3, 5, 307}, Case{4, 545, 307},
          Case{5, 1085, 307}, Case{6, 5, -3}, Case{7, 545, -3}, Case{8, 1085, -3}}) {
        // Built anew for every code, because the layout belongs to the table row.
        WindowSystem ws(
            {windowRow("w", {{"layout", std::to_string(c.code)}, {"off_x", "5"}, {"off_y", "-3"}})});
        WindowPtr w = ws.manager->openWindow("w", sized(200, 100));
        EXPECT_EQ(w->getPosition(), (engine::Vec2{c.x, c.y})) << "code " << c.code;
        EXPECT_EQ(w->getAnchorPoint(), (engine::Vec2{0, 0}));
    }
}

TEST(WindowManager, NameWithoutRowOrClassOpensNothing) {
    WindowSystem ws({windowRow("ghost", {{"class", "NoSuchWindow"}})});
    // "missing" has no row at all, while "ghost" has one whose class is not registered. Both
    // return null and still run the callback, with a null window.
    for (const char* name : {"missing", "ghost"}) {
        bool called = false;
        WindowPtr got = ws.manager->openWindow(name, {}, [&](const WindowPtr& w) {
            called = true;
            EXPECT_FALSE(w);
        });
        EXPECT_FALSE(got);
        EXPECT_TRUE(called);
        EXPECT_FALSE(ws.manager->isWindowOpen(name));
    }
    // A failed opening must not leave an empty layer on the stage.
    EXPECT_TRUE(ws.scene->stage()->getChildren().empty());
}

TEST(WindowManager, ReopeningReplacesTheWindowAboveItsEqualsAndMovesItsHistoryRow) {
    WindowSystem ws({windowRow("a"), windowRow("b")});
    // Holding the first window keeps its address in use, so the later comparison cannot mistake a
    // new window at the same address for the old one.
    WindowPtr first = ws.manager->openWindow("a", {{"n", 1}});
    ws.manager->openWindow("b");
    RecordingWindow::log().clear();
    WindowPtr second = ws.manager->openWindow("a", {{"n", 2}});
    ASSERT_NE(first, second);
    EXPECT_EQ(ws.manager->getWindow("a"), second);
    EXPECT_FALSE(first->getParent());
    EXPECT_EQ(second->openParams()["n"], 2);
    // The old window is closed completely before the new one hears its first hook.
    EXPECT_EQ(RecordingWindow::log(),
              (Strings{"a:willClose", "a:didClose", "a:proxy", "a:willOpen", "a:didOpen"}));
    EXPECT_EQ(historyNames(*ws.manager), (Strings{"b", "a"}));
    const auto& siblings = second->getParent()->getChildren();
    engine::Node* b = ws.manager->getWindow("b").get();
    // Order of arrival decides between siblings of equal z order. An unknown node gives 0, which
    // fails the comparison below rather than passing by chance.
    auto arrival = [&](engine::Node* n) {
        for (const auto& c : siblings)
            if (c.get() == n) return c->getOrderOfArrival();
        return std::uint64_t{0};
    };
    EXPECT_GT(arrival(second.get()), arrival(b));
}

TEST(WindowManager, ClosingDuringTheOpenAnimationCutsTheOpeningShort) {
    WindowSystem ws({windowRow("a", {{"open_animation", "1|3"}})});
    EventLog events(ws.dispatcher);
    bool callback = false;
    WindowPtr w = ws.manager->openWindow("a", sized(100, 100), [&](const WindowPtr&) { callback = true; });
    EXPECT_EQ(w->getOpacity(), 0);
    // Cuts in while the opening is under way; these animations take 0.3 seconds.
    ws.step(0.1f);
    ws.manager->closeWindow("a", {}, {.skipAnimation = true});
    // Runs well past the moment the animation would have ended, so a completion still waiting
    // would show up as a callback, a history row or a didOpen.
    ws.step(0.5f);
    EXPECT_FALSE(callback);
    EXPECT_TRUE(ws.manager->getWindowHistory().empty());
    EXPECT_EQ(std::count(RecordingWindow::log().begin(), RecordingWindow::log().end(), "a:didOpen"), 0);
    EXPECT_EQ(std::count(events.entries.begin(), events.entries.end(), "didOpen:a"), 0);
    EXPECT_FALSE(ws.manager->isWindowOpen("a"));
}

TEST(WindowManager, OpenAnimationsRunTogetherOnTheVirtualClock) {
    // Two codes joined by "|" play at the same time, one on the opacity and one on the scale.
    // Played one after the other they would not both be done after 0.3 seconds.
    WindowSystem ws({windowRow("a", {{"open_animation", "1|3"}, {"layout", "4"}})});
    WindowPtr w = ws.manager->openWindow("a", sized(200, 100));
    EXPECT_EQ(w->getScale(), 0);
    ws.step(0.2f);
    // The history row is written when the animations end, not when the window appears.
    EXPECT_TRUE(ws.manager->getWindowHistory().empty());
    ws.step(0.1f);
    EXPECT_EQ(historyNames(*ws.manager), Strings{"a"});
    EXPECT_EQ(w->getOpacity(), 255);
    EXPECT_FLOAT_EQ(w->getScale(), 1);
    // The window ends at its layout position whatever the scaling did on the way: (1280 - 200) / 2
    // = 540 and (720 - 100) / 2 = 310.
    EXPECT_EQ(w->getPosition(), (engine::Vec2{540, 310}));
}

TEST(WindowManager, CloseAnimationKeepsTheWindowUntilItEnds) {
    WindowSystem ws({windowRow("a", {{"close_animation", "2"}})});
    ws.manager->openWindow("a", sized(100, 100));
    WindowPtr closed;
    ws.manager->closeWindow("a", [&](const WindowPtr& w) { closed = w; });
    // While the close animation plays, the window still counts as open; the callback waits for the
    // end and receives the faded window.
    EXPECT_TRUE(ws.manager->isWindowOpen("a"));
    ws.step(0.3f);
    EXPECT_FALSE(ws.manager->isWindowOpen("a"));
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->getOpacity(), 0);
}

TEST(WindowManager, ClosingANameThatIsNotOpenStillAnswersAndDropsItsHistoryRow) {
    WindowSystem ws({windowRow("a")});
    bool called = false;
    // Nothing is open under this name, yet the callback runs, with null, so a caller waiting for
    // the close is never left hanging.
    ws.manager->closeWindow("a", [&](const WindowPtr& w) {
        called = true;
        EXPECT_FALSE(w);
    });
    EXPECT_TRUE(called);
    ws.manager->closeAllWindows();
    EXPECT_TRUE(ws.manager->getWindowHistory().empty());
}

TEST(WindowManager, LayersGoWhenTheyEmptyAndTheModalLayerWhenOnlyItsPanelIsLeft) {
    WindowSystem ws({windowRow("a", {{"type", "1"}}), windowRow("modal", {{"type", "2"}})});
    ws.manager->openWindow("a");
    // Shared ownership keeps the emptied layer alive. Its parent can then be asked after the
    // removal, and the next layer cannot reuse its address.
    engine::NodePtr layer = ws.manager->getWindow("a")->getParent()->shared_from_this();
    ws.manager->closeWindow("a", {}, {.skipAnimation = true});
    EXPECT_FALSE(layer->getParent());
    ws.manager->openWindow("a");
    EXPECT_NE(ws.manager->getWindow("a")->getParent(), layer.get());

    ws.manager->openWindow("modal");
    engine::NodePtr modal = ws.manager->getWindow("modal")->getParent()->shared_from_this();
    // The window and the layer's own panel. Once the window closes, the panel alone does not keep
    // the layer on the stage.
    EXPECT_EQ(modal->getChildrenCount(), 2u);
    ws.manager->closeWindow("modal", {}, {.skipAnimation = true});
    EXPECT_FALSE(modal->getParent());
}

TEST(WindowManager, ModalLayerBlocksTouchesBelowButNotItsOwnWindows) {
    WindowSystem ws(
        {windowRow("page", {{"type", "1"}}), windowRow("dialog", {{"type", "2"}, {"layout", "4"}})});
    WindowPtr page = ws.manager->openWindow("page", sized(1280, 720));
    int pageTouches = 0;
    auto listener = std::make_shared<engine::TouchListener>();
    // Returning true claims the touch; the counter shows how often a touch got through to the
    // page.
    listener->onBegan = [&](const engine::Touch&) {
        ++pageTouches;
        return true;
    };
    auto button = engine::Node::create();
    button->setContentSize({1280, 720});
    page->addChild(button, 5);
    engine::Director::getInstance().getTouchDispatcher().addListener(button, listener);
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(1, {100, 100});
    touches.touchEnded(1, {100, 100});
    EXPECT_EQ(pageTouches, 1);

    ws.manager->openWindow("dialog", sized(200, 100));
    // The centred dialog covers x 540 to 740 and y 310 to 410, so (100, 100) misses it. What stops
    // the touch is the layer around the dialog.
    touches.touchBegan(2, {100, 100});
    touches.touchEnded(2, {100, 100});
    EXPECT_EQ(pageTouches, 1);
    // Closing the dialog takes its layer away, and the page receives touches again.
    ws.manager->closeWindow("dialog", {}, {.skipAnimation = true});
    touches.touchBegan(3, {100, 100});
    touches.touchEnded(3, {100, 100});
    EXPECT_EQ(pageTouches, 2);
}

TEST(WindowManager, VisibilityEventsFollowTheOpenWindowsAndStopWhenNoneIsLeft) {
    WindowSystem ws({windowRow("calm"), windowRow("busy", {{"hide_bg_effect", "1"}, {"hide_touch", "1"}})});
    EventLog events(ws.dispatcher);
    ws.manager->openWindow("calm");
    ws.manager->openWindow("busy");
    // "calm" is left and hides nothing, so both flags return to true, touch first. Closing "calm"
    // as well leaves no window to judge by, and no visibility event follows.
    ws.manager->closeWindow("busy", {}, {.skipAnimation = true});
    ws.manager->closeWindow("calm", {}, {.skipAnimation = true});
    EXPECT_EQ(events.entries,
              (Strings{"willOpen:calm", "didOpen:calm", "bg:true", "touch:true", "willOpen:busy",
                       "didOpen:busy", "bg:false", "touch:false", "willClose:busy", "didClose:busy",
                       "touch:true", "bg:true", "willClose:calm", "didClose:calm"}));
}

TEST(WindowManager, WindowLargerThanTheStageIsCut) {
    WindowSystem ws({windowRow("huge")});
    WindowPtr w = ws.manager->openWindow("huge", sized(2000, 900));
    // The size is limited on both axes: 2000 x 900 becomes 1280 x 720.
    EXPECT_EQ(w->getContentSize(), (engine::Size{1280, 720}));
}

// Each case opens windows in order, closes some, then checks the city's visibility.
TEST(WindowManager, HideAndShowRulesFollowTheHistory) {
    // One action of a case: open the named window or close it without animation.
    struct Step {
        bool open;
        const char* name;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool cityVisible;
    };
    // page1 and page2 hide the city through show_function, hider by naming it and shower brings it
    // back. cover hides page1, which makes page1 an invisible hider. Closing a hider counts only
    // visible hiders that remain, so the city returns; closing a shower counts page1 even while
    // invisible, so the city goes away again.
    const std::vector<Case> cases = {
        {"a page hides the city", {{true, "page1"}}, false},
        {"closing the only page shows it", {{true, "page1"}, {false, "page1"}}, true},
        {"closing the newer page: the older still hides it",
         {{true, "page1"}, {true, "page2"}, {false, "page2"}},
         false},
        {"closing the older page: the newer still hides it",
         {{true, "page1"}, {true, "page2"}, {false, "page1"}},
         false},
        {"both pages closed", {{true, "page1"}, {true, "page2"}, {false, "page2"}, {false, "page1"}}, true},
        {"a shower shows what a page hid", {{true, "page1"}, {true, "shower"}}, true},
        {"closing the shower hides it again for the page",
         {{true, "page1"}, {true, "shower"}, {false, "shower"}},
         false},
        {"closing a hider whose only other hider is invisible shows it",
         {{true, "page1"}, {true, "cover"}, {true, "hider"}, {false, "hider"}},
         true},
        {"closing a shower hides it again even behind an invisible hider",
         {{true, "page1"}, {true, "cover"}, {true, "shower"}, {false, "shower"}},
         false},
    };
    for (const Case& c : cases) {
        // Every case gets its own system, since history left by the case before would change the
        // outcome.
        WindowSystem ws({windowRow("main_building_main"), windowRow("page1", {{"show_function", "1"}}),
                         windowRow("page2", {{"show_function", "1"}}),
                         windowRow("shower", {{"show", "main_building_main"}}),
                         windowRow("hider", {{"hide", "main_building_main"}}),
                         windowRow("cover", {{"hide", "page1"}})});
        ws.manager->openWindow("main_building_main");
        for (const Step& s : c.steps) {
            if (s.open)
                ws.manager->openWindow(s.name);
            else
                ws.manager->closeWindow(s.name, {}, {.skipAnimation = true});
        }
        EXPECT_EQ(ws.manager->isWindowVisible("main_building_main"), c.cityVisible) << c.what;
    }
}

TEST(WindowManager, HideAndShowCallTheHooksEachTimeTheRuleActs) {
    // The hide list names several windows separated by "|", among them the window itself. Its own
    // name is skipped, so opening it does not hide it.
    WindowSystem ws({windowRow("bar"), windowRow("hider", {{"hide", "bar|hider"}})});
    ws.manager->openWindow("bar");
    RecordingWindow::log().clear();
    ws.manager->openWindow("hider");
    ws.manager->closeWindow("hider", {}, {.skipAnimation = true});
    const Strings& log = RecordingWindow::log();
    // One opening and one closing give bar exactly one call of each hook.
    EXPECT_EQ(std::count(log.begin(), log.end(), "bar:onHide"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "bar:onAppear"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hider:onHide"), 0);
}

TEST(WindowManager, ExceptListClosesOlderWindowsOnceOpen) {
    WindowSystem ws(
        {windowRow("pause"), windowRow("other"), windowRow("result", {{"except", "pause|other"}})});
    ws.manager->openWindow("pause");
    ws.manager->openWindow("other");
    // Both named windows are closed and lose their history rows as well, which leaves "result"
    // alone.
    ws.manager->openWindow("result");
    EXPECT_FALSE(ws.manager->isWindowOpen("pause"));
    EXPECT_FALSE(ws.manager->isWindowOpen("other"));
    EXPECT_EQ(historyNames(*ws.manager), Strings{"result"});
}

TEST(WindowManager, SideBySidePartnersShareTheRowAndRecentre) {
    WindowSystem ws(
        {windowRow("item_tips", {{"layout", "4"}, {"type", "3"}, {"side_by_side", "item_detail"}}),
         windowRow("item_detail", {{"layout", "4"}, {"type", "3"}, {"side_by_side", "item_tips"}}),
         windowRow("elsewhere", {{"layout", "4"}, {"type", "1"}})});
    WindowPtr tips = ws.manager->openWindow("item_tips", sized(300, 200));
    // Alone, the window is centred: (1280 - 300) / 2 = 490.
    EXPECT_EQ(tips->getPositionX(), 490);
    WindowPtr detail = ws.manager->openWindow("item_detail", sized(400, 200));
    // 300 + 20 + 400 = 720 wide, starting at 280.
    EXPECT_EQ(tips->getPositionX(), 280);
    // The partner follows after the first window and the gap: 280 + 300 + 20 = 600. The height is
    // centred as before, (720 - 200) / 2 = 260.
    EXPECT_EQ(detail->getPositionX(), 600);
    EXPECT_EQ(tips->getPositionY(), 260);
    ws.manager->closeWindow("item_detail", {}, {.skipAnimation = true});
    // With the partner gone, the remaining window moves back to the centre.
    EXPECT_EQ(tips->getPositionX(), 490);
}

TEST(WindowManager, ParentClosesItsChildrenAtOnceBeforeItsOwnAnimation) {
    WindowSystem ws({windowRow("guild_main", {{"close_animation", "2"}}),
                     windowRow("guild_menu", {{"dependency", "guild_main"}, {"close_animation", "2"}}),
                     windowRow("guild_sub", {{"dependency", "guild_menu"}})});
    ws.manager->openWindow("guild_main");
    ws.manager->openWindow("guild_menu");
    ws.manager->openWindow("guild_sub");
    RecordingWindow::log().clear();
    // The dependency chain is closed from its deepest window upward. guild_menu has a close
    // animation of its own but skips it, so both children are gone when the call returns, while
    // guild_main has only begun to close.
    ws.manager->closeWindow("guild_main");
    EXPECT_FALSE(ws.manager->isWindowOpen("guild_menu"));
    EXPECT_FALSE(ws.manager->isWindowOpen("guild_sub"));
    EXPECT_TRUE(ws.manager->isWindowOpen("guild_main"));
    EXPECT_EQ(RecordingWindow::log(),
              (Strings{"guild_sub:willClose", "guild_sub:didClose", "guild_menu:willClose",
                       "guild_menu:didClose", "guild_main:willClose"}));
    ws.step(0.3f);
    EXPECT_FALSE(ws.manager->isWindowOpen("guild_main"));
}

TEST(WindowManager, WillCloseFunctionRunsThroughTheBaseWillClose) {
    WindowSystem ws({windowRow("a")});
    int runs = 0;
    // The fourth argument is run when the window closes, and exactly once.
    ws.manager->openWindow("a", {}, {}, [&] { ++runs; });
    ws.manager->closeWindow("a", {}, {.skipAnimation = true});
    EXPECT_EQ(runs, 1);
}

// A second scene to push over the running one; it differs from BaseScene only in the class name it
// reports.
class BattleScene : public BaseScene {
public:
    using BaseScene::BaseScene;
    std::string sceneClassName() const override { return "view"; }
};

TEST(WindowManager, ParkingAroundABattleRestoresWindowsAndMergesWhatOpenedMeanwhile) {
    WindowSystem ws({windowRow("main_building_main", {{"type", "0"}}), windowRow("main_top_left"),
                     windowRow("hero_main", {{"show_function", "1"}}), windowRow("battle_window"),
                     windowRow("player_levup", {{"type", "2"}})});
    auto& director = engine::Director::getInstance();
    ws.manager->openWindow("main_building_main");
    ws.manager->openWindow("main_top_left");
    ws.manager->openWindow("hero_main");
    // Kept by shared ownership, so that the same layer can be checked again after the battle.
    engine::NodePtr cityLayer = ws.manager->getWindow("main_building_main")->getParent()->shared_from_this();

    // Sets the open windows aside: they are then found through getRestoreWindow() instead of
    // getWindow(), and their layer is hidden.
    ws.manager->restoreWindow();
    EXPECT_FALSE(ws.manager->getWindow("hero_main"));
    EXPECT_TRUE(ws.manager->getRestoreWindow("hero_main"));
    EXPECT_FALSE(cityLayer->isVisible());
    auto battle = std::make_shared<BattleScene>(*ws.manager);
    battle->init();
    director.pushScene(battle);
    director.step(0);

    // The parked window of this name no longer counts as open, so a second one is created in the
    // battle scene.
    WindowPtr battleCopy = ws.manager->openWindow("main_top_left");
    ws.manager->openWindow("battle_window");
    EXPECT_EQ(rootOf(battleCopy.get()), battle.get());
    // Cleared here so that the hook checks below cover only the return from the battle.
    RecordingWindow::log().clear();

    director.popScene();
    director.step(0);
    // Leaving the battle scene ends the windows that were opened in it.
    EXPECT_FALSE(ws.manager->isWindowOpen("battle_window"));
    // The main scene opens a level-up dialog before it restores.
    ws.manager->openWindow("player_levup");
    // Brings the parked windows back and merges them with what is open by now. The parked history
    // rows come first, and the dialog opened before the restore keeps its place after them.
    ws.manager->loadRestoreWindow();

    EXPECT_FALSE(ws.manager->isStoring());
    EXPECT_TRUE(cityLayer->isVisible());
    EXPECT_FALSE(ws.manager->isWindowVisible("main_building_main"));  // hidden by the hero page
    EXPECT_TRUE(ws.manager->isWindowVisible("hero_main"));
    // The name refers to the parked window again, not to the one opened during the battle.
    EXPECT_NE(ws.manager->getWindow("main_top_left"), battleCopy);
    EXPECT_TRUE(ws.manager->isWindowOpen("player_levup"));
    EXPECT_EQ(historyNames(*ws.manager),
              (Strings{"main_building_main", "main_top_left", "hero_main", "player_levup"}));
    const Strings& log = RecordingWindow::log();
    // Position of the first matching entry, or the length of the log if there is none.
    auto at = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
    // A restored window has its event proxy set up again before it hears that it is shown.
    EXPECT_LT(at("hero_main:proxy"), at("hero_main:restorShow"));
    // The dialog was never parked, so it gets no restore hook.
    EXPECT_EQ(std::count(log.begin(), log.end(), "player_levup:restorShow"), 0);
    // Closing the restored page still follows the rules.
    ws.manager->closeWindow("hero_main", {}, {.skipAnimation = true});
    // The restored history still drives the rules: with its only hider closed, the city is
    // visible.
    EXPECT_TRUE(ws.manager->isWindowVisible("main_building_main"));
}

TEST(WindowManager, OverlaysAreNeverParked) {
    auto rows = test::commonDialogRows();
    rows.push_back(windowRow("main_building_main"));
    WindowSystem ws(rows);
    ws.manager->openWindow("main_building_main");
    ws.manager->openWindow("loading");
    ws.manager->restoreWindow();
    // The loading window stays open while the city window is set aside, so it is not found among
    // the parked ones.
    EXPECT_TRUE(ws.manager->isWindowOpen("loading"));
    EXPECT_FALSE(ws.manager->getRestoreWindow("loading"));
    // The main scene's exit closes it, so it cannot come back after the battle.
    ws.manager->closeAllWindows();
    // closeAllWindows() closed what was open and left the parked windows alone, so the city
    // returns and the loading window does not.
    ws.manager->loadRestoreWindow();
    EXPECT_FALSE(ws.manager->isWindowOpen("loading"));
    EXPECT_TRUE(ws.manager->isWindowOpen("main_building_main"));
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

TEST(WindowManager, GuideCloseKeepsTheSceneBarsAndTheirHistory) {
    test::WindowSystem ws({test::windowRow("main_scene_top"), test::windowRow("main_scene_left"),
                           test::windowRow("shop_window")});
    for (const char* name : {"main_scene_top", "main_scene_left", "shop_window"})
        ws.manager->openWindow(name);
    ws.manager->closeAllWindowsForGuide();
    // Only the shop is closed. The names do not come back in the order of opening: main_scene_left
    // is listed first although it opened second.
    EXPECT_EQ(ws.manager->openWindowNames(), (std::vector<std::string>{"main_scene_left", "main_scene_top"}));
    EXPECT_EQ(ws.manager->getWindowHistory().size(), 2u);
    // Hiding is not closing: the bar becomes invisible and still counts as open.
    ws.manager->hideAllWindows();
    EXPECT_FALSE(ws.manager->isWindowVisible("main_scene_top"));
    EXPECT_TRUE(ws.manager->isWindowOpen("main_scene_top"));
    // The back key belongs to Android builds only.
    EXPECT_FALSE(engine::Director::getInstance().getTouchDispatcher().backKeyPressed());
}

}  // namespace
}  // namespace ozu
