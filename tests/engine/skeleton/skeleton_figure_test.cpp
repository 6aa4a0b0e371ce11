// A descriptor's figure: its picture drawn at the skeleton's origin, moved by the current clip's
// poses, mirrored with the node, and the stand-in figure when the picture is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nodes/skeleton_node.h"
#include "engine/render/software_renderer.h"
#include "engine/render/texture_cache.h"

namespace {

using engine::Rgba;
using Pose = engine::SkeletonData::Animation::Pose;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{230, 30, 30, 255};
constexpr Rgba kBlue{30, 30, 230, 255};

engine::SkeletonData parse(const char* text) {
    auto d = engine::SkeletonData::parse(nlohmann::json::parse(text));
    EXPECT_TRUE(d);
    return d ? *d : engine::SkeletonData{};
}

TEST(SkeletonPoses, PosesBlendBetweenKeysAndHoldOutsideThem) {
    const auto d = parse(R"({"animations": {"attack": {"duration": 1, "poses": [
        [0.5, 20, 0, 90, 2, 2, 0], [0, 0, 10, 0], "junk", [0.75, "x"], [1, 20, 0, 90, 2, 2, 0]]}}})");
    const auto* clip = d.findAnimation("attack");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->poses.size(), 3u);  // sorted, the malformed ones dropped
    struct Case {
        float time;
        Pose expected;
    };
    const Case cases[] = {
        {-1, {0, 0, 10, 0, 1, 1, 1}},               // before the first key: the first
        {0.25f, {0, 10, 5, 45, 1.5f, 1.5f, 0.5f}},  // halfway between the first two
        {0.5f, {0, 20, 0, 90, 2, 2, 0}},            // on a key
        {3, {0, 20, 0, 90, 2, 2, 0}},               // past the last: the last
    };
    for (const auto& c : cases) {
        const Pose p = clip->poseAt(c.time);
        EXPECT_FLOAT_EQ(p.dx, c.expected.dx) << c.time;
        EXPECT_FLOAT_EQ(p.dy, c.expected.dy) << c.time;
        EXPECT_FLOAT_EQ(p.rotation, c.expected.rotation) << c.time;
        EXPECT_FLOAT_EQ(p.sx, c.expected.sx) << c.time;
        EXPECT_FLOAT_EQ(p.alpha, c.expected.alpha) << c.time;
    }
    EXPECT_FLOAT_EQ(clip->poseAt(0).sy, 1);  // a short key keeps the rest of the rest pose
}

TEST(SkeletonPoses, FigureNeedsAPictureAndASize) {
    EXPECT_TRUE(parse(R"({"animations": {}, "figure": {"image": "a.png", "size": [10, 20]}})").figure);
    EXPECT_FALSE(parse(R"({"animations": {}, "figure": {"image": "a.png", "size": [0, 20]}})").figure);
    EXPECT_FALSE(parse(R"({"animations": {}, "figure": {"size": [10, 20]}})").figure);
    const auto d =
        parse(R"({"animations": {}, "figure": {"image": "a.png", "size": [10, 20], "anchor": [5, 1]}})");
    ASSERT_TRUE(d.figure);
    EXPECT_FLOAT_EQ(d.figure->anchorX, 5);
    EXPECT_FLOAT_EQ(d.figure->anchorY, 1);
}

// A 2 x 1 picture, red on the left and blue on the right, drawn 20 x 40 with its bottom centre
// at the skeleton's origin.
class FigureDrawing : public testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> px = {kRed.r, kRed.g, kRed.b, 255, kBlue.r, kBlue.g, kBlue.b, 255};
        engine::TextureCache::instance().addTexture(
            "test/figure.png", std::make_shared<engine::Texture>(2, 1, px, "test/figure.png"));
    }
    void TearDown() override { engine::TextureCache::instance().removeAllTextures(); }

    engine::SkeletonNodePtr node(const char* image) {
        auto data =
            parse((std::string(R"({"animations": {"attack": {"duration": 1, "poses": [[0, 0, 0], [1, 30, 0]]},
            "dead": {"duration": 1, "poses": [[0, 0, 0, 90]]}}, "figure": {"image": ")") +
                   image + R"(", "size": [20, 40], "anchor": [10, 0]}})")
                      .c_str());
        auto n = std::make_shared<engine::SkeletonNode>(std::make_shared<const engine::SkeletonData>(data), 1,
                                                        "test/hero.json");
        n->setPosition(100, 20);
        return n;
    }
    void render(const engine::NodePtr& n) {
        renderer_.beginFrame(kBlack);
        engine::drawTree(renderer_, *n, engine::AffineTransform::identity());
    }
    bool near(Rgba a, Rgba b) const {
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
    }
    Rgba at(float x, float y) const { return renderer_.readPixel(x, y); }

    engine::SoftwareRenderer renderer_{200, 100};
};

TEST_F(FigureDrawing, PictureStandsOnTheOriginAndMirrorsWithTheNode) {
    auto n = node("test/figure.png");
    render(n);
    EXPECT_TRUE(near(at(95, 40), kRed));
    EXPECT_TRUE(near(at(105, 40), kBlue));
    EXPECT_TRUE(near(at(85, 40), kBlack));   // the picture is 20 wide
    EXPECT_TRUE(near(at(100, 65), kBlack));  // and 40 high
    n->setFlippedX(true);
    render(n);
    EXPECT_TRUE(near(at(95, 40), kBlue));
    EXPECT_TRUE(near(at(105, 40), kRed));
}

TEST_F(FigureDrawing, ClipPosesMoveAndTurnThePicture) {
    auto n = node("test/figure.png");
    n->setAnimation(0, "attack", false);
    n->getAnimation().update(0.5f);  // halfway: 15 to the front
    render(n);
    EXPECT_TRUE(near(at(95, 40), kBlack));
    EXPECT_TRUE(near(at(112, 40), kRed));
    n->setFlippedX(true);  // the front is the other way
    render(n);
    EXPECT_TRUE(near(at(88, 40), kRed));
    // Fallen: turned a quarter clockwise, lying along the ground to the front.
    n->setFlippedX(false);
    n->setAnimation(0, "dead", false);
    render(n);
    EXPECT_TRUE(near(at(100, 50), kBlack));
    EXPECT_FALSE(near(at(125, 25), kBlack));
}

TEST_F(FigureDrawing, AMissingPictureLeavesTheStandInFigure) {
    auto n = node("test/no_such_figure.png");
    render(n);
    bool drawn = false;
    for (int y = 20; y < 80 && !drawn; y += 4)
        for (int x = 60; x < 140 && !drawn; x += 4) drawn = !near(at(x, y), kBlack);
    EXPECT_TRUE(drawn);
}

}  // namespace
