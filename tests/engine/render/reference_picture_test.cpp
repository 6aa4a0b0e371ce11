// The renderer against pictures it drew before its quads got their own path: sprites, glyphs,
// panels and clipping must keep their pixels, give or take rounding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/checkout_assets.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/panel.h"
#include "engine/nodes/sprite.h"
#include "engine/render/asset_paths.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"

namespace {

using engine::Rgba;

const std::filesystem::path kPictures =
    std::filesystem::path(OZU_SOURCE_DIR) / "tests/engine/render/pictures";

// 20 x 20: smooth colour ramps (so a texel more or less changes little), a sharp transparent hole
// and a fading right edge.
engine::TexturePtr figure() {
    std::vector<std::uint8_t> px(20 * 20 * 4);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            std::uint8_t* p = &px[(y * 20 + x) * 4];
            p[0] = static_cast<std::uint8_t>(60 + 8 * x);
            p[1] = static_cast<std::uint8_t>(200 - 6 * y);
            p[2] = 120;
            const bool hole = x >= 4 && x < 9 && y >= 4 && y < 9;
            p[3] = hole ? 0 : static_cast<std::uint8_t>(x < 15 ? 255 : 255 - (x - 14) * 40);
        }
    }
    return std::make_shared<engine::Texture>(20, 20, std::move(px), "figure");
}

// A disc for the stencil: opaque inside radius 8, transparent outside.
engine::TexturePtr disc() {
    std::vector<std::uint8_t> px(20 * 20 * 4, 255);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if ((x - 9.5f) * (x - 9.5f) + (y - 9.5f) * (y - 9.5f) > 64) px[(y * 20 + x) * 4 + 3] = 0;
    return std::make_shared<engine::Texture>(20, 20, std::move(px), "disc");
}

engine::SpritePtr sprite(const engine::TexturePtr& t, float x, float y) {
    auto s = engine::Sprite::createWithTexture(t);
    s->setAnchorPoint({0, 0});
    s->setPosition({x, y});
    return s;
}

// 200 x 120 design units of what screens are made of. Positions and scales are chosen so no pixel
// centre falls exactly on a texel edge, where either way of rounding is right.
engine::NodePtr scene() {
    const auto fig = figure();
    auto root = engine::Node::create();
    root->addChild(engine::LayerColor::create({40, 70, 50, 255}, 200, 120));
    root->addChild(engine::LayerColor::create({250, 240, 200, 96}, 60, 120));  // translucent band
    root->addChild(sprite(fig, 4, 4));
    auto big = sprite(fig, 28, 4);
    big->setScale(2);
    root->addChild(big);
    auto small = sprite(fig, 72, 4);
    small->setScale(0.8f);
    small->setFlippedX(true);
    root->addChild(small);
    auto tall = sprite(fig, 92, 4);
    tall->setScaleY(1.6f);
    tall->setFlippedY(true);
    tall->setOpacity(160);
    tall->setColor({255, 128, 64});
    root->addChild(tall);
    auto turned = sprite(fig, 130, 10);
    turned->setRotation(30);
    root->addChild(turned);
    // A frame stored turned in its atlas.
    auto bar = engine::Sprite::createWithSpriteFrameName("blue_bar.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition({120, 50});
    root->addChild(bar);

    auto label = engine::Label::createWithTTF("Gate 7 open", {}, 14);
    label->setAnchorPoint({0, 0});
    label->setPosition({4, 96});
    label->setTextColor({255, 230, 120, 255});
    root->addChild(label);

    // A clipping panel with a child hanging over its top-right corner.
    auto panel = engine::Panel::create();
    panel->setContentSize({50, 30});
    panel->setPosition({4, 50});
    panel->setBackGroundColor({20, 20, 30, 200});
    panel->setClippingEnabled(true);
    auto over = sprite(fig, 36, 18);
    over->setScale(2);
    panel->addChild(over);
    root->addChild(panel);

    // A disc stencil, and the inverse of it, over the figure.
    for (int i = 0; i < 2; ++i) {
        auto clip = engine::ClippingNode::create(sprite(disc(), 0, 0));
        clip->setAlphaThreshold(0.5f);
        clip->setInverted(i == 1);
        clip->setPosition({150.0f + i * 24, 90});
        auto inside = sprite(fig, -4, -4);
        inside->setScale(1.6f);
        clip->addChild(inside);
        root->addChild(clip);
    }
    return root;
}

std::string pngPath(const std::string& name) {
    return (kPictures / (name + ".png")).string();
}

// Kept for looking at when a comparison fails.
std::string keepDrawn(const engine::SoftwareRenderer& r, const std::string& name) {
    const char* dir = std::getenv("OZU_SCREENSHOT_DIR");
    const auto drawn = std::filesystem::path(dir ? dir : testing::TempDir()) / (name + "-drawn.png");
    r.saveScreenshot(drawn.string());
    return drawn.string();
}

// Every channel of every pixel within the tolerance; the first few that are not are named.
testing::AssertionResult matches(const engine::SoftwareRenderer& r, const std::string& name, int tolerance) {
    const auto reference = engine::Texture::load(pngPath(name));
    if (!reference)
        return testing::AssertionFailure()
               << "no reference picture " << pngPath(name) << "; drawn picture in " << keepDrawn(r, name);
    if (reference->width() != r.pixelWidth() || reference->height() != r.pixelHeight())
        return testing::AssertionFailure()
               << name << ": reference is " << reference->width() << "x" << reference->height();
    std::ostringstream out;
    int wrong = 0;
    for (int y = 0; y < r.pixelHeight(); ++y) {
        for (int x = 0; x < r.pixelWidth(); ++x) {
            const Rgba got = r.surfacePixel(x, y), want = reference->pixel(x, y);
            const int diff = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g),
                                       std::abs(got.b - want.b), std::abs(got.a - want.a)});
            if (diff <= tolerance) continue;
            if (++wrong <= 5)
                out << " (" << x << "," << y << ") is " << +got.r << "," << +got.g << "," << +got.b << ","
                    << +got.a << " not " << +want.r << "," << +want.g << "," << +want.b << "," << +want.a
                    << ";";
        }
    }
    if (wrong == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << name << ": " << wrong << " pixels off by more than " << tolerance
                                       << ":" << out.str() << " drawn picture in " << keepDrawn(r, name);
}

class ReferencePicture : public testing::Test {
protected:
    void SetUp() override {
        engine::test::useCheckoutAssets();
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlases/sample.plist");
    }
    void TearDown() override { engine::SpriteFrameCache::instance().removeSpriteFrames(); }
};

TEST_F(ReferencePicture, SceneOnAnOpaqueGround) {
    engine::SoftwareRenderer r(200, 120);
    auto root = scene();
    r.beginFrame({20, 24, 30, 255});
    engine::drawTree(r, *root, engine::AffineTransform::identity());
    EXPECT_TRUE(matches(r, "scene_1x", 2));
}

// Twice the pixels per design unit, on a transparent ground, so the blend must also get the
// destination's alpha right.
TEST_F(ReferencePicture, SceneAtDoubleScaleOnATransparentGround) {
    engine::SoftwareRenderer r(200, 120, 2);
    auto root = scene();
    root->getChildren()[0]->setVisible(false);
    r.beginFrame({0, 0, 0, 0});
    engine::drawTree(r, *root, engine::AffineTransform::identity());
    EXPECT_TRUE(matches(r, "scene_2x_clear", 2));
}

}  // namespace
