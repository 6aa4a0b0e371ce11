/*
 * Exercises the node tree: draw order, lookup, ownership, coordinate conversion, bounds, cascading
 * colour and life-cycle events. Most tests build a detached tree and query it directly. Those
 * about events and timers put the tree in a running scene, since nodes enter and their timers
 * advance only once the Director steps it. The fixture resets the shared Director around each
 * test.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"

namespace {

using engine::Node;
using engine::NodePtr;
using engine::Vec2;

class NodeTest : public testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().reset(); }
    void TearDown() override { engine::Director::getInstance().reset(); }
    // Outlives the nodes, whose handlers still fire when TearDown purges the scene.
    std::vector<std::string> events;
};

NodePtr named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

// Collects names in the order the walk visits the nodes. Starting from the identity transform
// makes the given root the top of the walk, whatever its own parent is.
std::vector<std::string> drawOrder(Node& root) {
    std::vector<std::string> out;
    engine::walkDrawOrder(root, engine::AffineTransform::identity(),
                          [&](Node& n, const engine::DrawState&) { out.push_back(n.getName()); });
    return out;
}

TEST_F(NodeTest, DrawOrderFollowsZThenArrival) {
    auto root = named("root");
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), 0);
    // Children below zero come before their parent, the others after it in rising z. a and c share
    // z 1, so the one added first is drawn first.
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"b", "root", "d", "a", "c"}));

    // Setting the z-order again makes the node the latest arrival among its equals.
    root->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"b", "root", "d", "c", "a"}));

    // A hidden node drops out of the walk without changing the order of the rest.
    root->getChildByName("c")->setVisible(false);
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"b", "root", "d", "a"}));
}

TEST_F(NodeTest, LookupByNameAndTag) {
    auto root = Node::create();
    auto a = Node::create();
    root->addChild(a, 0, "panel");
    auto b = Node::create();
    root->addChild(b, 0, 7);
    EXPECT_EQ(root->getChildByName("panel"), a);
    EXPECT_EQ(root->getChildByTag(7), b);
    EXPECT_EQ(root->getChildByName("missing"), nullptr);
    // Removal undoes both directions of the link: the parent no longer finds the child, and the
    // child no longer names a parent.
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(NodeTest, ParentOwnsChildrenAndHandlesDoNot) {
    auto root = Node::create();
    engine::NodeHandle handle;
    {
        auto child = Node::create();
        // The handle observes the node without keeping it alive. Once the local pointer goes out
        // of scope, the parent holds the only owning reference.
        handle = child;
        root->addChild(child);
    }
    EXPECT_FALSE(handle.expired());
    root->removeAllChildren();
    EXPECT_TRUE(handle.expired());
}

TEST_F(NodeTest, AddChildRefusesTheNodeItselfAndItsAncestors) {
    auto root = named("root");
    auto mid = named("mid");
    auto grand = named("grand");
    root->addChild(mid);
    mid->addChild(grand);
    auto other = named("other");
    other->addChild(named("kept"));
    struct Case {
        NodePtr parent, child;
        const char* line;
    };
    // The tree is root > mid > grand. Accepting either of the first two would close a loop, and
    // accepting the third would give mid two parents.
    const Case cases[] = {
        {grand, root, "addChild: node 'root' is 'grand' or one of its ancestors"},
        {grand, grand, "addChild: node 'grand' is 'grand' or one of its ancestors"},
        {other, mid, "addChild: node 'mid' already has a parent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing::internal::CaptureStdout();
        // All three forms of addChild are tried, and the tag and name ones must refuse before they
        // write anything to the child, hence the checks on 99 and "renamed".
        c.parent->addChild(c.child);
        c.parent->addChild(c.child, 3, 99);
        c.parent->addChild(c.child, 3, std::string("renamed"));
        // Reading the captured output also ends the capture, so each case starts its own. The
        // search proves the line was logged at least once, not once per call.
        EXPECT_NE(testing::internal::GetCapturedStdout().find(c.line), std::string::npos);
        EXPECT_NE(c.child->getTag(), 99);
        EXPECT_NE(c.child->getName(), "renamed");
    }
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(grand->getChildrenCount(), 0u);
    // Neither tree has changed after nine refused calls.
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"root", "mid", "grand"}));
    EXPECT_EQ(drawOrder(*other), (std::vector<std::string>{"other", "kept"}));
}

TEST_F(NodeTest, WorldAndNodeConversionRoundTrip) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);
    parent->addChild(child);

    // The child's centre sits at its position, in the parent's scaled space.
    Vec2 centre = child->convertToWorldSpace({20, 10});
    EXPECT_NEAR(centre.x, 120, 1e-4);
    EXPECT_NEAR(centre.y, 70, 1e-4);
    // A quarter turn clockwise sends the content's +x axis to world -y.
    Vec2 right = child->convertToWorldSpace({30, 10});
    EXPECT_NEAR(right.x, 120, 1e-4);
    EXPECT_NEAR(right.y, 50, 1e-4);

    Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 30, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
    // The AR form measures from the anchor point instead of the content's corner: (30, 10) - (20,
    // 10) = (10, 0).
    Vec2 ar = child->convertToNodeSpaceAR(right);
    EXPECT_NEAR(ar.x, 10, 1e-4);
    EXPECT_NEAR(ar.y, 0, 1e-4);
}

TEST_F(NodeTest, BoundingBoxWithChildrenCoversVisibleDescendants) {
    auto root = Node::create();
    root->setContentSize({10, 10});
    root->setPosition(100, 100);
    auto far = Node::create();
    far->setContentSize({5, 5});
    far->setPosition(50, -20);
    root->addChild(far);
    auto hidden = Node::create();
    hidden->setContentSize({1000, 1000});
    hidden->setVisible(false);
    root->addChild(hidden);

    EXPECT_EQ(root->getBoundingBox(), (engine::Rect{100, 100, 10, 10}));
    // In the parent's space root spans 100 to 110 both ways and far spans x 150 to 155, y 80 to
    // 85. Together that is x 100 to 155 and y 80 to 110. The hidden child would have made it far
    // larger.
    EXPECT_EQ(root->getBoundingBoxWithChildren(), (engine::Rect{100, 80, 55, 30}));
    auto holder = Node::create();
    holder->setPosition(1000, 0);
    holder->setScale(2);
    holder->addChild(root);
    // The cascade box carries the previous one through holder: 1000 + 2 x 100 = 1200 and 2 x 80 =
    // 160, with the size doubled to 110 x 60.
    EXPECT_EQ(root->getCascadeBoundingBox(), (engine::Rect{1200, 160, 110, 60}));

    // An empty container is as large as what it holds.
    auto empty = Node::create();
    auto inner = Node::create();
    inner->setContentSize({4, 4});
    inner->setPosition(10, 10);
    empty->addChild(inner);
    // The container's own zero-sized box is left out; counting its origin would give a box from
    // (0, 0) of 14 x 14.
    EXPECT_EQ(empty->getBoundingBoxWithChildren(), (engine::Rect{10, 10, 4, 4}));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(255);
    parent->setColor({255, 0, 128});
    // The child keeps its own values even though the parent is already dimmed and tinted, because
    // cascading has not been switched on yet.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::WHITE);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The child is opaque and white, so multiplying by the parent's values yields exactly those
    // values.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 0, 128}));

    float shown = -1;
    engine::walkDrawOrder(*parent, engine::AffineTransform::identity(),
                          [&](Node& n, const engine::DrawState& state) {
                              if (&n == child.get()) shown = state.opacity;
                          });
    // The draw state holds opacity as a fraction from 0 to 1. The parent's 128 must be applied
    // once; applying it twice would give about 0.25.
    EXPECT_NEAR(shown, 128 / 255.0f, 1e-6);
}

TEST_F(NodeTest, EnterExitCleanupReachWholeSubtreeInOrder) {
    auto record = [&](const NodePtr& n) {
        // The name is copied when the handler is added, so a node has to be named before it is
        // recorded.
        n->addNodeEventHandler([this, name = n->getName()](engine::NodeEvent e) {
            if (e == engine::NodeEvent::ENTER_TRANSITION_FINISH) return;
            const char* what = e == engine::NodeEvent::ENTER  ? "enter"
                               : e == engine::NodeEvent::EXIT ? "exit"
                                                              : "cleanup";
            events.push_back(name + ":" + what);
        });
    };
    auto scene = engine::Scene::create();
    scene->setName("scene");
    auto panel = named("panel");
    auto button = named("button");
    panel->addChild(button);
    record(scene);
    record(panel);
    record(button);
    scene->addChild(panel);

    auto& director = engine::Director::getInstance();
    director.runWithScene(scene);
    director.step(1 / 30.0f);
    EXPECT_TRUE(button->isRunning());
    // Enter reaches the handlers from the deepest node upwards, so a child has entered by the time
    // its parent hears of it.
    EXPECT_EQ(events, (std::vector<std::string>{"button:enter", "panel:enter", "scene:enter"}));

    events.clear();
    panel->removeFromParent();
    // Leaving runs from the parent down, and the whole subtree exits before any of it is cleaned
    // up. No step is needed.
    EXPECT_EQ(events,
              (std::vector<std::string>{"panel:exit", "button:exit", "panel:cleanup", "button:cleanup"}));
    EXPECT_FALSE(button->isRunning());

    // Added to a running parent, a node enters at once.
    events.clear();
    auto late = named("late");
    record(late);
    scene->addChild(late);
    EXPECT_EQ(events, (std::vector<std::string>{"late:enter"}));
}

TEST_F(NodeTest, RemovedWithoutCleanupKeepsTimersForLater) {
    auto& director = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    director.runWithScene(scene);
    director.step(0.1f);
    auto node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    // An interval of 0 fires on each step while the node is running.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    director.step(0.1f);
    EXPECT_EQ(ticks, 1);

    // Passing false skips the cleanup, so the timer is only held and resumes when the node is
    // added back.
    node->removeFromParent(false);
    director.step(0.1f);
    EXPECT_EQ(ticks, 1);  // paused while away
    scene->addChild(node);
    director.step(0.1f);
    EXPECT_EQ(ticks, 2);

    node->removeFromParent(true);
    scene->addChild(node);
    director.step(0.1f);
    EXPECT_EQ(ticks, 2);  // cleanup dropped the timer
}

}  // namespace
