/*
 * Ties event subscriptions to the life of a scene node. A proxy adds listeners to the shared bus
 * on behalf of a window and drops them when the window leaves the scene or when the proxy itself
 * is destroyed, while listeners added to the bus directly stay. The fixture provides a running
 * scene with the window attached, because leaving the scene is what triggers the removal.
 */
#include "app/core/event_proxy.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace ozu {
namespace {

class EventProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is a singleton, so it is reset on both sides of a test to keep scenes from
        // leaking between tests. The scene is started and stepped before the window is added, and
        // the assertion stops a test whose window would have no running state to leave.
        director.reset();
        director.runWithScene(scene);
        director.step(1 / 30.0f);
        scene->addChild(window);
        ASSERT_TRUE(window->isRunning());
    }
    void TearDown() override { director.reset(); }

    engine::Director& director = engine::Director::getInstance();
    engine::ScenePtr scene = engine::Scene::create();
    engine::NodePtr window = engine::Node::create();
    EventDispatcher bus;
};

TEST_F(EventProxyTest, LeavingTheSceneRemovesOnlyTheProxysListeners) {
    EventProxy proxy(bus, window);
    int windowCalls = 0, modelCalls = 0;
    proxy.addEventListener("e", [&](Event&) { ++windowCalls; });
    proxy.addEventListener(
        "f", [&](Event&) { ++windowCalls; }, "tag");
    bus.addEventListener("e", [&](Event&) { ++modelCalls; });

    bus.dispatchEvent(Event("e"));
    EXPECT_EQ(windowCalls, 1);

    window->removeFromParent();
    bus.dispatchEvent(Event("e"));
    bus.dispatchEvent(Event("f"));
    EXPECT_EQ(windowCalls, 1);
    EXPECT_EQ(modelCalls, 2);
}

TEST_F(EventProxyTest, SubscriptionsAfterTheNodeReturnsAreDroppedAtItsNextExit) {
    // A window parked around a battle comes back and subscribes again.
    EventProxy proxy(bus, window);
    int calls = 0;
    proxy.addEventListener("e", [&](Event&) { ++calls; });
    window->removeFromParent(false);
    scene->addChild(window);
    proxy.addEventListener("e", [&](Event&) { ++calls; });
    bus.dispatchEvent(Event("e"));
    // One call and not two: the first subscription ended when the window left, and coming back
    // does not revive it.
    EXPECT_EQ(calls, 1);

    window->removeFromParent();
    bus.dispatchEvent(Event("e"));
    EXPECT_EQ(calls, 1);
}

TEST_F(EventProxyTest, ADestroyedProxyDropsItsListenersAndItsNodeCanStillLeave) {
    int calls = 0;
    {
        EventProxy proxy(bus, window);
        proxy.addEventListener("e", [&](Event&) { ++calls; });
    }
    bus.dispatchEvent(Event("e"));
    EXPECT_EQ(calls, 0);
    window->removeFromParent();  // the exit handler must not reach the gone proxy
}

TEST_F(EventProxyTest, AListenerMayCloseItsOwnWindowDuringTheDispatch) {
    EventProxy proxy(bus, window);
    int later = 0;
    proxy.addEventListener("close", [&](Event&) { window->removeFromParent(); });
    // Closing the window in the first listener removes this one as well, before its turn in the
    // same dispatch.
    proxy.addEventListener("close", [&](Event&) { ++later; });
    bus.dispatchEvent(Event("close"));
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace ozu
