/*
 * Gives scene tests a fresh director with a running scene, and helpers that move its clock and
 * send it touches. SetUp resets the director before creating the scene, and TearDown resets it
 * again, so no scene carries over to the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/checkout_assets.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/render/asset_paths.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace ozu::test {

// A running scene on the virtual clock, pictures from the checkout's res/.
class SceneTest : public testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;

    void SetUp() override {
        engine::test::useCheckoutAssets();
        engine::Director& d = engine::Director::getInstance();
        d.reset();
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
        // A step of no length, so the clock has not moved when the test body starts.
        d.step(0);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    engine::TouchDispatcher& touches() { return engine::Director::getInstance().getTouchDispatcher(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(FRAME);
    }
    // Rounds to the nearest frame, as the float division may land just below a whole number.
    void seconds(float s) { frames(static_cast<int>(s / FRAME + 0.5f)); }
    // A drag through the points, one move each.
    void drag(int id, std::initializer_list<engine::Vec2> points, bool cancel = false) {
        // At least one point is needed. A cancel carries no position.
        auto it = points.begin();
        touches().touchBegan(id, *it);
        engine::Vec2 last = *it;
        for (++it; it != points.end(); ++it) {
            touches().touchMoved(id, *it);
            last = *it;
        }
        if (cancel) {
            touches().touchCancelled(id);
        } else {
            touches().touchEnded(id, last);
        }
    }

    engine::ScenePtr scene_;
};

}  // namespace ozu::test
