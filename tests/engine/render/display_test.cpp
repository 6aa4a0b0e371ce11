/*
 * Draws one small scene through a headless display and then a windowed one, and holds both to the
 * same two expected pixels rather than comparing the frames with each other.
 */
#include "engine/render/display.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/nodes/layer_color.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

// The window backend draws the same pixels as the headless one; with SDL's
// dummy video driver the window exists without a screen.
TEST(Display, WindowAndHeadlessDrawTheSameFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (bool headless : {true, false}) {
        auto display = engine::Display::open(headless, "test", 64, 32);
        ASSERT_TRUE(display);
        EXPECT_EQ(display->isWindow(), !headless);
        engine::Director& d = engine::Director::getInstance();
        d.reset();
        auto scene = engine::Scene::create();
        auto layer = engine::LayerColor::create({10, 200, 30, 255}, 16, 16);
        layer->setPosition(8, 8);
        scene->addChild(layer);
        d.runWithScene(scene);
        d.setRenderer(&display->renderer());
        display->pumpEvents();
        d.step(1.0f / 30);
        EXPECT_EQ(display->renderer().readPixel(10, 10), (engine::Rgba{10, 200, 30, 255})) << headless;
        // The layer spans 8 to 24 across, so x = 10 falls inside it and x = 40 on the cleared
        // ground.
        EXPECT_EQ(display->renderer().readPixel(40, 10), (engine::Rgba{0, 0, 0, 255})) << headless;
        EXPECT_FALSE(d.isEndRequested());
        // The director outlives this pass's display, whose renderer it was given, so it is reset
        // while that display still exists.
        d.reset();
    }
}

}  // namespace
