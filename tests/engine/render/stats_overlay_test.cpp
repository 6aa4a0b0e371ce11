/*
 * Checks the frame-time figures by feeding a FrameStats directly, then checks the on-screen
 * overlay by stepping the Director singleton and reading back pixels. The fixture builds a small
 * red scene with a hidden branch and hands the Director its own software renderer. Because the
 * Director is shared by every test, its state is reset on both sides of each overlay test.
 */
#include "engine/render/stats_overlay.h"

#include <gtest/gtest.h>

#include "engine/nodes/layer_color.h"
#include "engine/render/software_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_stats.h"
#include "engine/scene/scene.h"

namespace {

using engine::Director;
using engine::FrameStats;

TEST(FrameStats, FiguresAreAveragedOverEachHalfSecond) {
    struct Case {
        double dt;
        int frames;
        double fps;
    };
    // Each case fills exactly one half-second window, for example 15 frames of 1/30 s or 5 frames
    // of 0.1 s.
    const Case cases[] = {{1.0 / 30, 15, 30}, {1.0 / 60, 30, 60}, {0.1, 5, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        FrameStats stats;
        // Stops one frame short of the window, so the figure must still be zero here.
        for (int i = 0; i + 1 < c.frames; ++i) stats.addFrame(c.dt);
        // Nothing is shown until the first window is full.
        EXPECT_EQ(stats.framesPerSecond(), 0);
        stats.addFrame(c.dt);
        EXPECT_NEAR(stats.framesPerSecond(), c.fps, 1e-6);
        EXPECT_NEAR(stats.secondsPerFrame(), c.dt, 1e-9);
    }
}

TEST(FrameStats, OneSlowFrameShowsInTheAverage) {
    FrameStats stats;
    for (int i = 0; i < 9; ++i) stats.addFrame(0.025);
    // 9 x 0.025 + 0.275 = 0.5 s, so ten frames give 20 per second and 0.05 s each.
    stats.addFrame(0.275);  // the window: 10 frames in 0.5 s
    EXPECT_NEAR(stats.framesPerSecond(), 20, 1e-6);
    EXPECT_NEAR(stats.secondsPerFrame(), 0.05, 1e-9);
    EXPECT_NE(stats.text().find("FPS 20.0"), std::string::npos) << stats.text();
}

class StatsOverlayTest : public testing::Test {
protected:
    StatsOverlayTest() {
        Director::getInstance().reset();
        auto scene = engine::Scene::create();
        auto layer = engine::LayerColor::create({200, 20, 20, 255}, 320, 180);
        scene->addChild(layer);
        auto hidden = engine::Node::create();
        hidden->setVisible(false);
        hidden->addChild(engine::Node::create());
        scene->addChild(hidden);
        Director::getInstance().setFrameSize({320, 180});
        Director::getInstance().setDesignResolution({320, 180});
        Director::getInstance().runWithScene(scene);
        Director::getInstance().setRenderer(&renderer);
    }
    // The destructor body runs before the members are destroyed, so the Director is reset while
    // the renderer it points to still exists.
    ~StatsOverlayTest() override { Director::getInstance().reset(); }

    engine::SoftwareRenderer renderer{320, 180};
};

TEST_F(StatsOverlayTest, DrawnInTheCornerOnlyWhileOn) {
    Director& d = Director::getInstance();
    const engine::Rgba red{200, 20, 20, 255};
    d.step(1.0f / 30);
    EXPECT_EQ(renderer.readPixel(2, 2), red);

    d.setDisplayStats(true);
    // 15 steps of 1/30 s fill one window, which is what makes the figures available.
    for (int i = 0; i < 15; ++i) d.step(1.0f / 30);
    EXPECT_NEAR(d.getFrameStats().framesPerSecond(), 30, 1e-3);
    // The scene, its layer; the hidden node and its child are not drawn.
    EXPECT_EQ(d.getFrameStats().nodesDrawn(), 2u);
    EXPECT_NE(renderer.readPixel(2, 2), red);
    // The far corner keeps the layer's colour, so the overlay covers only part of the frame.
    EXPECT_EQ(renderer.readPixel(300, 170), red);

    d.setDisplayStats(false);
    d.step(1.0f / 30);
    EXPECT_EQ(renderer.readPixel(2, 2), red);
    // Turned on again it starts counting afresh.
    d.setDisplayStats(true);
    EXPECT_EQ(d.getFrameStats().framesPerSecond(), 0);
}

TEST_F(StatsOverlayTest, ResetTurnsTheStatisticsOff) {
    Director::getInstance().setDisplayStats(true);
    Director::getInstance().reset();
    EXPECT_FALSE(Director::getInstance().isDisplayStats());
}

}  // namespace
