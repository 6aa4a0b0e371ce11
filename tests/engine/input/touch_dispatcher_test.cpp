/*
 * Sends touches and back key presses straight to the director's dispatcher and compares the order
 * in which listeners were called. The fixture's box() builds a node with a listener that writes
 * each phase to a shared log, so most tests are one list comparison. A touch is offered at began
 * from the topmost node down; those that accept it own it and hear its later phases until it ends
 * or is cancelled. Nodes must be in the running scene to take part.
 */
#include "engine/input/touch_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/clipping_node.h"
#include "engine/nodes/panel.h"
#include "engine/scene/director.h"

namespace {

using namespace engine;

class TouchTest : public testing::Test {
protected:
    void SetUp() override {
        director.reset();
        scene = Scene::create();
        director.runWithScene(scene);
        // The scene is put on stage by a step, so that nodes added afterwards are running at once.
        director.step(0.1f);
    }
    void TearDown() override { director.reset(); }

    // A 100 x 100 box at (x, y) whose listener logs "<name>:<phase>" and answers `accept` to began.
    std::shared_ptr<TouchListener> box(const NodePtr& parent, const std::string& name, float x, float y,
                                       int z, bool swallow, bool accept = true) {
        // Covers (x, y) to (x + 100, y + 100) in the parent's space. The listener is returned so
        // that a test can replace a handler after it has been registered.
        auto n = Node::create();
        n->setName(name);
        n->setContentSize({100, 100});
        n->setPosition(x, y);
        parent->addChild(n, z);
        auto l = std::make_shared<TouchListener>();
        l->swallowTouches = swallow;
        l->onBegan = [this, name, accept](const Touch&) {
            log.push_back(name + ":began");
            return accept;
        };
        l->onMoved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
        l->onEnded = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        l->onCancelled = [this, name](const Touch&) { log.push_back(name + ":cancelled"); };
        touches().addListener(n, l);
        return l;
    }
    TouchDispatcher& touches() { return director.getTouchDispatcher(); }

    Director& director = Director::getInstance();
    ScenePtr scene;
    std::vector<std::string> log;
};

TEST_F(TouchTest, TopNodeFirstAndSwallowingStopsTheRest) {
    box(scene, "bottom", 0, 0, 0, false);
    box(scene, "middle", 50, 50, 0, false);
    box(scene, "top", 50, 50, 0, true);
    box(scene, "elsewhere", 500, 500, 0, false);
    // The point lies in the first three boxes. With equal z the one added last is on top, so "top"
    // is asked first, and swallowing keeps the touch from the two below.
    touches().touchBegan(1, {60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"top:began"}));

    scene->getChildByName("top")->setVisible(false);
    log.clear();
    touches().touchBegan(2, {60, 60});
    // A hidden node is passed over. "middle" accepts without swallowing, so "bottom" gets the same
    // touch too.
    EXPECT_EQ(log, (std::vector<std::string>{"middle:began", "bottom:began"}));
}

TEST_F(TouchTest, ZOrderBeatsArrivalAndHiddenAncestorsHideTouches) {
    auto panel = Node::create();
    scene->addChild(panel, 5);
    box(scene, "late", 0, 0, 1, true);
    box(panel, "inPanel", 0, 0, 0, true);
    touches().touchBegan(1, {10, 10});
    // The panel's z of 5 against the 1 of "late" decides, although the box inside has only 0
    // itself: branches are compared where they part, not by the nodes' own z.
    EXPECT_EQ(log, (std::vector<std::string>{"inPanel:began"}));

    panel->setVisible(false);
    log.clear();
    touches().touchBegan(2, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"late:began"}));
}

TEST_F(TouchTest, OnlyOwnersHearMovesAndEnds) {
    // On top and set to swallow, but its began answers false. A refused touch is not swallowed, so
    // it goes on to "owner", and the refuser hears nothing more of it.
    box(scene, "refuses", 0, 0, 1, true, false);
    box(scene, "owner", 0, 0, 0, true);
    touches().touchBegan(1, {10, 10});
    touches().touchMoved(1, {300, 300});  // outside every box: the owner keeps the touch
    touches().touchEnded(1, {300, 300});
    touches().touchMoved(1, {10, 10});  // after the end: nobody
    EXPECT_EQ(log, (std::vector<std::string>{"refuses:began", "owner:began", "owner:moved", "owner:ended"}));

    log.clear();
    touches().touchBegan(2, {10, 10});
    // Going to the background cancels the open touch, so its owner gets a cancelled in place of an
    // ended.
    director.enterBackground();
    EXPECT_EQ(log, (std::vector<std::string>{"refuses:began", "owner:began", "owner:cancelled"}));
}

TEST_F(TouchTest, TouchCarriesStartAndPreviousPoints) {
    auto l = box(scene, "b", 0, 0, 0, true);
    std::vector<Touch> seen;
    // Replaces the logging handler after registration; the dispatcher uses whatever handler the
    // listener holds when the event comes.
    l->onMoved = [&](const Touch& t) { seen.push_back(t); };
    touches().touchBegan(3, {10, 10});
    touches().touchMoved(3, {20, 15});
    touches().touchMoved(3, {25, 30});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].id, 3);
    EXPECT_EQ(seen[1].startLocation, (Vec2{10, 10}));
    // The previous point is that of the last event, (20, 15), while the start stays at (10, 10)
    // for the whole touch.
    EXPECT_EQ(seen[1].previousLocation, (Vec2{20, 15}));
    EXPECT_EQ(seen[1].location, (Vec2{25, 30}));
}

TEST_F(TouchTest, CapturePhaseKeepsTouchesOutsideAViewFromItsContent) {
    // A scroll-like container: its content is larger than the visible window (0..200, 0..200).
    auto view = Node::create();
    scene->addChild(view);
    auto capture = std::make_shared<TouchListener>();
    // The view has no size of its own, so the capture handler does the area check. Its answer says
    // whether the touch may go on to the view's content.
    capture->hitTestBounds = false;
    capture->onCapture = [](TouchPhase, const Touch& t) {
        return Rect{0, 0, 200, 200}.containsPoint(t.location);
    };
    touches().addListener(view, capture);
    box(view, "inside", 0, 0, 0, true);
    box(view, "beyond", 300, 0, 0, true);
    box(scene, "under", 300, 0, -1, true);

    // The point is inside "beyond", which is drawn above "under", but the view holds it back from
    // its content, so the box below gets it.
    touches().touchBegan(1, {350, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"under:began"}));

    log.clear();
    touches().touchBegan(2, {50, 50});
    touches().touchMoved(2, {150, 50});
    touches().touchMoved(2, {250, 50});  // leaves the view: the content loses the touch
    // The owner was already cancelled by the move to x = 250, so this end reaches nobody.
    touches().touchEnded(2, {250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"inside:began", "inside:moved", "inside:cancelled"}));
}

TEST_F(TouchTest, ClippedAwayChildrenDoNotTakeTouchesWhereTheyDoNotShow) {
    // A 200 x 200 clipping parent whose child lies beyond its right edge, over a box in the scene.
    struct Case {
        const char* name;
        std::function<NodePtr()> make;
        // The name of the box that should get a touch at (350, 50), outside the 200 x 200 area.
        const char* taker;
    };
    // The panel without clipping is the counter-case: it has the same size, yet its child beyond
    // the edge still takes the touch, so clipping makes the difference and not the parent's size.
    const Case cases[] = {
        {"clipping panel",
         [] {
             auto p = Panel::create();
             p->setContentSize({200, 200});
             p->setClippingEnabled(true);
             return p;
         },
         "under"},
        {"panel without clipping",
         [] {
             auto p = Panel::create();
             p->setContentSize({200, 200});
             return p;
         },
         "beyond"},
        {"clipping region",
         [] {
             auto c = ClippingNode::create();
             c->setClippingRegion({0, 0, 200, 200});
             return c;
         },
         "under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        // Cleared after the children are removed, so nothing logged for the second touch of the
        // case before, which is never ended, gets into this one.
        log.clear();
        NodePtr clip = c.make();
        // Above "under" at z 0, so "beyond" would win the touch if clipping did not keep it out.
        scene->addChild(clip, 1);
        box(clip, "inside", 0, 0, 0, true);
        box(clip, "beyond", 300, 0, 0, true);
        box(scene, "under", 300, 0, 0, true);
        touches().touchBegan(1, {350, 50});
        touches().touchEnded(1, {350, 50});
        touches().touchBegan(2, {50, 50});
        EXPECT_EQ(log, (std::vector<std::string>{std::string(c.taker) + ":began",
                                                 std::string(c.taker) + ":ended", "inside:began"}));
    }
}

TEST_F(TouchTest, HandlerMayRemoveItsOwnNode) {
    auto l = box(scene, "closer", 0, 0, 0, true);
    l->onEnded = [&](const Touch&) {
        log.push_back("closing");
        // The node is removed while its own handler is still running, as a close button does.
        // Afterwards the listener must be silent, though `l` still holds it.
        scene->getChildByName("closer")->removeFromParent();
    };
    touches().touchBegan(1, {10, 10});
    touches().touchEnded(1, {10, 10});
    EXPECT_EQ(scene->getChildByName("closer"), nullptr);
    log.clear();
    touches().touchBegan(2, {10, 10});
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, SceneChangeCancelsTouchesAndRoutesToTheNewScene) {
    box(scene, "old", 0, 0, 0, true);
    touches().touchBegan(1, {10, 10});
    auto next = Scene::create();
    director.replaceScene(next);
    // The step carries out the scene change. The touch still open in the old scene is cancelled
    // there, and a new one goes only to the new scene's nodes.
    director.step(0.1f);
    box(next, "new", 0, 0, 0, true);
    touches().touchBegan(2, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"old:began", "old:cancelled", "new:began"}));
}

TEST_F(TouchTest, BackKeyAsksNewestRunningHandlerFirst) {
    std::vector<std::string> calls;
    auto window = Node::create();
    // A handler without a node is asked whether or not any window is on stage. Returning true ends
    // the search; false passes the key on to the next older handler.
    touches().addBackKeyHandler(nullptr, [&] {
        calls.push_back("scene");
        return true;
    });
    int windowKey = touches().addBackKeyHandler(window, [&] {
        calls.push_back("window");
        return true;
    });
    touches().addBackKeyHandler(nullptr, [&] {
        calls.push_back("observer");
        return false;
    });

    EXPECT_TRUE(touches().backKeyPressed());  // the window is off stage: skipped
    scene->addChild(window);
    EXPECT_TRUE(touches().backKeyPressed());
    touches().removeBackKeyHandler(windowKey);
    EXPECT_TRUE(touches().backKeyPressed());
    // Each press asks "observer" first, as the newest, which declines. The window then answers
    // only in the second press, when it is on stage and still registered; otherwise the key falls
    // through to "scene".
    EXPECT_EQ(calls,
              (std::vector<std::string>{"observer", "scene", "observer", "window", "observer", "scene"}));
}

}  // namespace
