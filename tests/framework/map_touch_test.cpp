// The map touch rules shared by the city and the campaign map, on a 2048 x 1475 map whose parent
// puts the origin at the centre of a 1280 x 720 screen.
#include "framework/map_touch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/node.h"

namespace ozu {
namespace {

struct MapFixture {
    engine::NodePtr parent = engine::Node::create();
    engine::NodePtr map = engine::Node::create();
    MapTouch touch;

    explicit MapFixture(bool glide = true, engine::Size size = {2048, 1475})
        : touch(prepared(map, parent, size), {.glide = glide}) {
        touch.reset({-190, 108});
    }
    static engine::NodePtr prepared(const engine::NodePtr& map, const engine::NodePtr& parent,
                                    engine::Size size) {
        parent->setPosition({640, 360});
        map->setContentSize(size);
        map->setAnchorPoint({0.5f, 0.5f});
        parent->addChild(map);
        return map;
    }
    engine::Vec2 at() const { return map->getPosition(); }
};

TEST(MapTouch, ADragFollowsOnlyPastTenPoints) {
    struct Case {
        engine::Vec2 by;
        bool follows;
    } cases[] = {{{10, 0}, false}, {{0, -10}, false}, {{10, 10}, false},
                 {{11, 0}, true},  {{0, 11}, true},   {{-11, 3}, true}};
    for (const Case& c : cases) {
        MapFixture f;
        const engine::Vec2 start{600, 300};
        f.touch.began({{0, start}});
        f.touch.moved({{0, start + c.by}});
        const engine::Vec2 expected = c.follows ? engine::Vec2{-190, 108} + c.by : engine::Vec2{-190, 108};
        EXPECT_EQ(f.at(), expected) << c.by.x << "," << c.by.y;
        // Once moving, the map follows back inside the threshold too.
        if (c.follows) {
            f.touch.moved({{0, start + engine::Vec2{2, 2}}});
            EXPECT_EQ(f.at(), (engine::Vec2{-188, 110}));
        }
        f.touch.ended();
    }
}

TEST(MapTouch, ADragStopsWhereTheMapsEdgeMeetsTheScreens) {
    MapFixture f;
    f.touch.began({{0, {600, 300}}});
    f.touch.moved({{0, {4600, -3000}}});
    EXPECT_FLOAT_EQ(f.at().x, 384);
    EXPECT_FLOAT_EQ(f.at().y, -377.5f);
}

// A flick whose last recorder tick moved the map by `last` glides for `ticks` ticks by `total`.
TEST(MapTouch, AFlickGlidesByItsLastTick) {
    struct Case {
        engine::Vec2 last;
        int ticks;
        engine::Vec2 total;
    } cases[] = {{{15, 20}, 39, {351, 468}},
                 {{60, 80}, 9, {81, 108}},
                 {{20, 0}, 0, {0, 0}},
                 {{21, 0}, 0, {0, 0}},    // no vertical step: the glide ends at its first tick
                 {{12, 16}, 0, {0, 0}}};  // 20 points is no flick
    for (const Case& c : cases) {
        MapFixture f;
        f.touch.reset({-300, -200});
        const engine::Vec2 start{600, 300};
        f.touch.began({{0, start}});
        f.touch.updatePosition();  // recording starts at the next tick
        f.touch.moved({{0, start + engine::Vec2{30, 30}}});
        f.touch.updatePosition();
        f.touch.moved({{0, start + engine::Vec2{30, 30} + c.last}});
        f.touch.updatePosition();
        f.touch.ended();
        const engine::Vec2 released = f.at();
        int ticks = 0;
        for (int i = 0; i < 60; ++i) {
            const engine::Vec2 before = f.at();
            f.touch.updatePosition();
            if (!(f.at() == before)) ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.last.x << "," << c.last.y;
        EXPECT_NEAR(f.at().x - released.x, c.total.x, 0.01f);
        EXPECT_NEAR(f.at().y - released.y, c.total.y, 0.01f);
        EXPECT_FALSE(f.touch.sliding());
    }
}

TEST(MapTouch, AGestureWithASecondFingerOrAFingerThatStoppedAGlideNeverGlides) {
    auto fling = [](MapFixture& f, bool secondFinger) {
        const engine::Vec2 start{600, 300};
        f.touch.began({{0, start}});
        f.touch.updatePosition();
        f.touch.moved({{0, start + engine::Vec2{30, 30}}});
        f.touch.updatePosition();
        f.touch.moved({{0, start + engine::Vec2{90, 110}}});
        f.touch.updatePosition();
        // A second finger that comes down at the end of a fast drag.
        if (secondFinger) f.touch.added({{1, {900, 300}}});
        f.touch.ended();
        f.touch.updatePosition();
        return f.touch.sliding();
    };
    MapFixture two;
    two.touch.reset({-300, -200});
    EXPECT_FALSE(fling(two, true));

    MapFixture stopped;
    stopped.touch.reset({-300, -200});
    ASSERT_TRUE(fling(stopped, false));
    EXPECT_FALSE(fling(stopped, false)) << "the finger that stopped the glide starts none";
}

TEST(MapTouch, APinchStaysBetweenTheCoveringScaleAndTwo) {
    struct Case {
        float spread;  // the fingers' distance at the end over the start
        float scale;   // 0: the least scale that still covers the screen about the centre
    } cases[] = {{3, 2}, {1.5f, 1.5f}, {0.1f, 0}};
    for (const Case& c : cases) {
        MapFixture f(false);
        f.touch.reset({0, 0});
        const engine::Vec2 centre{640, 360};
        f.touch.began({{0, centre - engine::Vec2{100, 0}}});
        f.touch.added({{1, centre + engine::Vec2{100, 0}}});
        f.touch.moved(
            {{0, centre - engine::Vec2{100 * c.spread, 0}}, {1, centre + engine::Vec2{100 * c.spread, 0}}});
        f.touch.ended();
        const float expected = c.scale > 0 ? c.scale : f.touch.lowestScale();
        EXPECT_NEAR(f.map->getScale(), expected, 1e-4f) << c.spread;
        EXPECT_NEAR(f.touch.nowScale(), expected, 1e-4f) << c.spread;
        // Still covering the screen, wherever the pinch left it.
        const engine::Vec2 p = f.at();
        EXPECT_EQ(f.touch.limitXY(p, f.map->getScale()), p);
    }
}

// A point on the map's very edge leaves a side of no length, and a map without a size has no
// ratio at all: neither makes a scale that is not a number or infinite.
TEST(MapTouch, SidesOfNoLengthNeverMakeAScaleInfinite) {
    MapFixture f(false);
    // The map's left edge 100 points into the screen, its bottom edge on the screen's.
    f.map->setPosition({1024 + 100 - 640, 737.5f - 360});
    for (const engine::Vec2 local : {engine::Vec2{0, 400}, engine::Vec2{0, 0}, engine::Vec2{500, 0}}) {
        const float scale = f.touch.getMinScale(f.map->convertToWorldSpace(local));
        EXPECT_TRUE(std::isfinite(scale)) << local.x << "," << local.y;
        EXPECT_GT(scale, 0);
    }

    MapFixture empty(false, {0, 0});
    EXPECT_EQ(empty.touch.lowestScale(), 1);
    MapFixture flat(false, {2048, 0});
    EXPECT_FLOAT_EQ(flat.touch.lowestScale(), 1280.0f / 2048);
}

TEST(MapTouch, ATapIsOneFingerThatStayedWithinTwentyPoints) {
    struct Case {
        engine::Vec2 by;
        bool tap;
    } cases[] = {{{0, 0}, true}, {{19, 0}, true}, {{0, -19.9f}, true}, {{20, 0}, false}, {{12, 16}, false}};
    for (const Case& c : cases) {
        MapFixture f;
        f.touch.began({{0, {500, 500}}});
        if (!(c.by == engine::Vec2{0, 0})) f.touch.moved({{0, engine::Vec2{500, 500} + c.by}});
        f.touch.ended();
        EXPECT_EQ(f.touch.canClickBuilding(), c.tap) << c.by.x << "," << c.by.y;
    }
    MapFixture two;
    two.touch.began({{0, {500, 500}}});
    two.touch.added({{1, {600, 500}}});
    two.touch.moved({{0, {500, 500}}, {1, {601, 500}}});
    two.touch.ended();
    EXPECT_FALSE(two.touch.canClickBuilding());
}

}  // namespace
}  // namespace ozu
