/*
 * Throws from an action, a timer and a touch handler in turn and checks that each error reaches
 * the installed handler while the frame goes on. The callbacks run through the real director, so
 * the recorded order also shows the order of work inside a step.
 */
#include "engine/base/callback_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"

namespace {

using namespace engine;

TEST(CallbackGuard, AThrowingCallbackDoesNotStopTheFrame) {
    Director& d = Director::getInstance();
    d.reset();
    std::vector<std::string> errors;
    setCallbackErrorHandler([&](const std::exception& e) { errors.push_back(e.what()); });

    auto scene = Scene::create();
    d.runWithScene(scene);
    d.step(0.1f);
    int later = 0;
    d.getScheduler().scheduleGlobal([](float) { throw std::runtime_error("timer"); }, 0);
    // Scheduled after the throwing timer, so it is reached only if that error is contained; it
    // must run in both steps.
    d.getScheduler().scheduleGlobal([&](float) { ++later; }, 0);
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(
        {CallFunc::create([] { throw std::runtime_error("action"); }), MoveBy::create(0.1f, {10, 0})}));
    auto listener = std::make_shared<TouchListener>();
    // The node has no size, so a bounds test could keep the touch from it.
    listener->hitTestBounds = false;
    listener->onBegan = [](const Touch&) -> bool { throw std::runtime_error("touch"); };
    d.getTouchDispatcher().addListener(node, listener);

    d.step(0.1f);
    d.getTouchDispatcher().touchBegan(1, {0, 0});
    d.step(0.1f);
    EXPECT_EQ(later, 2);
    // Actions run before timers within a step, and the touch falls between the two steps. The
    // timer appears twice because throwing does not unschedule it.
    EXPECT_EQ(errors, (std::vector<std::string>{"action", "timer", "touch", "timer"}));
    // The sequence went on past the failed call.
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);

    // The handler refers to the local error list and must be gone before that list is.
    setCallbackErrorHandler(nullptr);
    d.reset();
}

}  // namespace
