/*
 * Renders small node trees with the software renderer and reads single pixels back, so a drawing
 * rule is checked by its visible result. Most tests hang nodes under root_, call render() and
 * sample with at(); changing a node and rendering again shows what the change did. The y axis
 * points up, and samples often sit a pixel or two either side of an expected edge. Sprite frame
 * names resolve through the shared SpriteFrameCache, which SetUp() fills from the sample atlas.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/checkout_assets.h"
#include "engine/nodes/clip_captions.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/draw_util.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/shader_program.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/nodes/sprite.h"
#include "engine/render/asset_paths.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite_frame_cache.h"

namespace {

using engine::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};

// Compares red, green and blue separately, each within the tolerance. Alpha is left out, so two
// colours that differ in alpha alone count as near.
bool near(Rgba a, Rgba b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class NodeDrawing : public testing::Test {
protected:
    void SetUp() override {
        // The asset location has to be set first, because the atlas on the next line is given by a
        // relative path.
        engine::test::useCheckoutAssets();
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlases/sample.plist");
        root_ = engine::Node::create();
    }
    // Starts every frame from black, so a pixel that no node covers reads as kBlack and nothing is
    // left over from an earlier render() in the same test.
    void render() {
        renderer_.beginFrame(kBlack);
        engine::drawTree(renderer_, *root_, engine::AffineTransform::identity());
    }
    Rgba at(float x, float y) const { return renderer_.readPixel(x, y); }

    engine::SoftwareRenderer renderer_{200, 100};
    engine::NodePtr root_;
};

TEST_F(NodeDrawing, SpriteFramesDrawRotatedTrimmedAndFlipped) {
    // The rotated bar frame: yellow at its left end unless flipped.
    auto bar = engine::Sprite::createWithSpriteFrameName("blue_bar.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(10, 10);
    root_->addChild(bar);
    // A trimmed frame: 20 x 20 inside 40 x 40, moved 5 right and 5 up.
    auto trimmed = engine::Sprite::createWithSpriteFrameName("green_trimmed.png");
    trimmed->setAnchorPoint({0, 0});
    trimmed->setPosition(100, 40);
    root_->addChild(trimmed);
    render();
    EXPECT_TRUE(near(at(12, 15), {240, 220, 40, 255}));
    EXPECT_TRUE(near(at(70, 15), {40, 80, 220, 255}));
    // The content size stays that of the untrimmed 40 x 40 picture, so layout does not depend on
    // how the atlas was packed.
    EXPECT_EQ(trimmed->getContentSize(), (engine::Size{40, 40}));
    // Centred, the 20 x 20 part would start at (40 - 20) / 2 = 10; moved by 5 it covers 15 to 35
    // on both axes. So 16 and 34 are inside it and 14 is outside.
    EXPECT_TRUE(near(at(100 + 16, 40 + 16), {40, 200, 80, 255}));
    EXPECT_TRUE(near(at(100 + 14, 40 + 16), kBlack));  // trimmed away on the left
    EXPECT_TRUE(near(at(100 + 34, 40 + 34), {40, 200, 80, 255}));

    bar->setFlippedX(true);
    render();
    EXPECT_TRUE(near(at(72, 15), {240, 220, 40, 255}));
    EXPECT_TRUE(near(at(12, 15), {40, 80, 220, 255}));
}

TEST_F(NodeDrawing, TextureRectPicksARegionOfTheImage) {
    auto s = engine::Sprite::create("atlases/sample.png");
    EXPECT_EQ(s->getContentSize(), (engine::Size{256, 128}));
    s->setTextureRect({64, 0, 20, 20});  // the green square, in texels from the top-left
    EXPECT_EQ(s->getContentSize(), (engine::Size{20, 20}));
    s->setAnchorPoint({0, 0});
    s->setPosition(5, 5);
    root_->addChild(s);
    render();
    // The sprite now covers 5 to 25 on both axes, so 24 is the last whole pixel tested inside and
    // 26 falls outside.
    EXPECT_TRUE(near(at(6, 6), {40, 200, 80, 255}));
    EXPECT_TRUE(near(at(24, 24), {40, 200, 80, 255}));
    EXPECT_TRUE(near(at(26, 10), kBlack));
}

TEST_F(NodeDrawing, MissingImageIsAPlaceholderOfTheAskedSize) {
    auto s = engine::Sprite::create("images/not_here.png");
    EXPECT_TRUE(s->isPlaceholder());
    // With no image to measure, the size is zero until the caller sets one; the placeholder then
    // fills the size it was given.
    EXPECT_EQ(s->getContentSize(), (engine::Size{0, 0}));
    s->setContentSize({30, 20});
    s->setAnchorPoint({0, 0});
    root_->addChild(s);
    render();
    const Rgba expected = engine::placeholderColor("images/not_here.png");
    EXPECT_TRUE(near(at(15, 2), expected, 12));
    EXPECT_TRUE(near(at(31, 10), kBlack));
    // Different names give different colours; the same name the same one.
    EXPECT_EQ(engine::placeholderColor("a.png"), engine::placeholderColor("a.png"));
    EXPECT_NE(engine::placeholderColor("a.png"), engine::placeholderColor("b.png"));
    auto frame = engine::Sprite::createWithSpriteFrameName("nope_frame.png");
    EXPECT_TRUE(frame->isPlaceholder());
    EXPECT_EQ(frame->getResourceName(), "nope_frame.png");
}

TEST_F(NodeDrawing, ClippingNodeStencilAndInversion) {
    // A 16 x 16 white stencil at the clipper's origin; a red layer fills 100 x 100 under it.
    for (bool inverted : {false, true}) {
        // The root lives through both passes, so the clipper of the first pass has to go before
        // the inverted one is drawn.
        root_->removeAllChildren();
        auto stencil = engine::Sprite::createWithSpriteFrameName("white.png");
        stencil->setAnchorPoint({0, 0});
        auto clip = engine::ClippingNode::create(stencil);
        clip->setAlphaThreshold(0.5f);
        clip->setInverted(inverted);
        clip->setPosition(20, 20);
        clip->addChild(engine::LayerColor::create({255, 0, 0, 255}, 100, 100));
        root_->addChild(clip);
        render();
        // The stencil covers 20 to 36 on both axes and the red layer starts at 20 and is 100 wide.
        // Both samples therefore lie on the layer, and the stencil alone decides which of them
        // shows red.
        const Rgba inside = at(28, 28), outside = at(60, 60);
        EXPECT_TRUE(near(inside, inverted ? kBlack : Rgba{255, 0, 0, 255})) << inverted;
        EXPECT_TRUE(near(outside, inverted ? Rgba{255, 0, 0, 255} : kBlack)) << inverted;
    }
}

TEST_F(NodeDrawing, ClippingRegionFollowsTheNodeTransform) {
    auto clip = engine::ClippingNode::create();
    clip->setClippingRegion({0, 0, 20, 20});
    clip->setPosition(50, 10);
    clip->setScale(2);
    clip->addChild(engine::LayerColor::create({0, 255, 0, 255}, 100, 100));
    root_->addChild(clip);
    render();
    // Scaled by 2 and moved to (50, 10), the 20 x 20 region covers 50 to 90 across and 10 to 50
    // up. The first sample is just inside the far corner, the second just past the right edge and
    // the third just above the top.
    EXPECT_TRUE(near(at(89, 49), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(91, 30), kBlack));
    EXPECT_TRUE(near(at(60, 51), kBlack));
}

TEST_F(NodeDrawing, ProgressTimerBarShowsThePercentageFromTheLeft) {
    auto sprite = engine::Sprite::createWithSpriteFrameName("bar_fill.png");
    auto bar = engine::ProgressTimer::create(sprite);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 10);
    root_->addChild(bar);
    struct Case {
        float percent;
        float lastLit;
    };
    // The fill is 100 wide, so 25 percent lights pixels 0 to 24 and pixel 25 must be black. At 0
    // percent lastLit is -1: the lit check is skipped and pixel 0 is the one that must be black.
    // 140 has to behave like 100.
    for (const Case c : {Case{0, -1}, Case{25, 24}, Case{100, 99}, Case{140, 99}}) {
        bar->setPercentage(c.percent);
        render();
        if (c.lastLit >= 0) {
            // The half moves the sample to the middle of a pixel, away from the boundary between
            // the last lit one and its neighbour.
            EXPECT_TRUE(near(at(c.lastLit + 0.5f, 20), {250, 150, 30, 255})) << c.percent;
        }
        EXPECT_TRUE(near(at(c.lastLit + 1.5f, 20), kBlack)) << c.percent;
    }
    EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(NodeDrawing, DrawNodePolygonsAndSegments) {
    auto d = engine::DrawNode::create();
    d->drawPolygon(
        {{0, 0}, {100, 0}, {100, 40}, {0, 40}},
        std::vector<engine::Color4B>{{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}});
    // The 5 is a radius, not a full width: the segment reaches from 45 to 55 vertically, so 54 is
    // lit and 56 is not. The round end carries it past x = 180 by the same 5.
    d->drawSegment({120, 50}, {180, 50}, 5, {0, 255, 0, 255});
    d->drawPolygon({{120, 70}, {160, 70}, {160, 90}, {120, 90}}, {255, 255, 255, 255}, 4, {255, 0, 255, 255});
    root_->addChild(d);
    render();
    EXPECT_GT(at(2, 20).r, 240);
    EXPECT_GT(at(98, 20).b, 240);
    EXPECT_NEAR(at(50, 20).r, 127, 4);
    EXPECT_TRUE(near(at(150, 54), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(150, 56), kBlack));
    EXPECT_TRUE(near(at(182, 50), {0, 255, 0, 255}));  // round end
    EXPECT_TRUE(near(at(140, 80), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(140, 71), {255, 0, 255, 255}));  // border over the edge
    // The node stays in the tree; clear() drops the shapes it holds, so the next render() leaves
    // the frame black there.
    d->clear();
    render();
    EXPECT_TRUE(near(at(50, 20), kBlack));
}

TEST_F(NodeDrawing, ShaderUniformsGreyAndMaskTheNode) {
    auto layer = engine::LayerColor::create({200, 100, 50, 255}, 50, 50);
    auto program = engine::ShaderProgram::createWithSources(
        "attribute vec4 a_position;", "uniform vec4 maskColor;\nuniform float grayScale;",
        "masked_sprite.fsh");
    // The program reports the uniforms that its source text declares, before a value has been set
    // for them.
    EXPECT_TRUE(program->hasUniform("maskColor"));
    EXPECT_TRUE(program->hasUniform("grayScale"));
    layer->setShaderProgram(program);
    root_->addChild(layer);

    program->setUniformVec4("maskColor", {0, 0, 0, 0});
    program->setUniformFloat("grayScale", 0);
    render();
    EXPECT_TRUE(near(at(10, 10), {200, 100, 50, 255}));
    program->setUniformFloat("grayScale", 0.7f);
    render();
    const Rgba grey = at(10, 10);
    // The layer's red and green start 100 apart. Moving 70 percent of the way to grey would leave
    // about 30 between them, hence the limit of 40.
    EXPECT_LT(std::abs(grey.r - grey.g), 40);
    program->setUniformFloat("grayScale", 0);
    program->setUniformVec4("maskColor", {0.35f, 0.35f, 0.35f, 1});
    render();
    // The mask multiplies each channel by 0.35: 200 gives 70, 100 gives 35, and 50 gives 17.5,
    // which is taken as 18.
    EXPECT_TRUE(near(at(10, 10), {70, 35, 18, 255}));
    EXPECT_EQ(program->uniform("maskColor").size(), 4u);

    // A grey program needs no uniform; missing program files still make a program.
    auto grayed = engine::ShaderProgram::createWithFiles("shaders/no_mvp.vsh", "shaders/grayed_sprite.fsh");
    layer->setShaderProgram(grayed);
    render();
    const Rgba g = at(10, 10);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
}

TEST_F(NodeDrawing, LabelLetterTintSkipsSpacesAndOutlineSurroundsTheFill) {
    auto label = engine::Label::createWithTTF("城 城", {}, 40);
    // Letter indexes count the space, so the glyphs are 0 and 2. Tinting the space or an index
    // past the end reports false.
    EXPECT_FALSE(label->setLetterColor(1, {255, 0, 0}));  // the space
    EXPECT_FALSE(label->setLetterColor(9, {255, 0, 0}));
    EXPECT_TRUE(label->setLetterColor(2, {0, 0, 255}));
    label->enableOutline({255, 0, 0, 255}, 3);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    root_->addChild(label);
    render();
    int white = 0, blue = 0, red = 0;
    // These sum the columns of the matching pixels; divided by the counts they give the mean x of
    // the untinted and the tinted glyph.
    float whiteX = 0, blueX = 0;
    for (float y = 0; y < 100; ++y) {
        for (float x = 0; x < 200; ++x) {
            const Rgba p = at(x, y);
            if (near(p, {255, 255, 255, 255}, 10)) ++white, whiteX += x;
            if (near(p, {0, 0, 255, 255}, 10)) ++blue, blueX += x;
            if (near(p, {255, 0, 0, 255}, 10)) ++red;
        }
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(blue, 50);
    EXPECT_GT(red, 100);
    // The tinted glyph is the second one, on the right.
    EXPECT_GT(blueX / blue, whiteX / white + 30);
}

TEST_F(NodeDrawing, LabelShadowFallsAtItsOffset) {
    auto label = engine::Label::createWithTTF("I", {}, 60);
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 10);
    // With y pointing up, an offset of (8, -8) puts the shadow to the right of the glyph and below
    // it.
    label->enableShadow({0, 255, 0, 255}, {8, -8});
    root_->addChild(label);
    render();
    // The glyph covers most of its shadow; what shows of it is green.
    int green = 0, white = 0;
    for (float y = 0; y < 100; ++y) {
        for (float x = 0; x < 120; ++x) {
            if (near(at(x, y), {0, 255, 0, 255}, 10)) ++green;
            if (near(at(x, y), {255, 255, 255, 255}, 10)) ++white;
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(green, 50);
    label->disableShadow();
    render();
    // ASSERT stops at the first green pixel, where EXPECT could report up to 12000 of them.
    for (float y = 0; y < 100; ++y)
        for (float x = 0; x < 120; ++x) ASSERT_FALSE(near(at(x, y), {0, 255, 0, 255}, 10));
}

TEST_F(NodeDrawing, LabelSizeFollowsDimensionsAndText) {
    auto label = engine::Label::createWithTTF("倖存者之城", {}, 24);
    // Five characters at size 24 are 5 x 24 = 120 wide.
    EXPECT_EQ(label->getContentSize().width, 120);
    // A width of 50 holds two characters (48), so five of them wrap into three lines. The height
    // of 0 lets the label grow with its lines.
    label->setDimensions(50, 0);
    EXPECT_EQ(label->getLineCount(), 3u);
    EXPECT_EQ(label->getContentSize().width, 50);
    EXPECT_EQ(label->getContentSize().height, 3 * label->getLineHeight());
    // A line height of its own makes each wrapped line that high; 0 gives back the font's.
    const float fontLine = label->getLineHeight();
    label->setLineHeight(30);
    EXPECT_EQ(label->getLineCount(), 3u);
    EXPECT_EQ(label->getContentSize().height, 90);
    // Laying the label out again must not lose the line height set above: three lines of 30 still
    // make 90.
    label->setDimensions(50, 0);
    EXPECT_EQ(label->getContentSize().height, 90);
    label->setLineHeight(0);
    EXPECT_EQ(label->getLineHeight(), fontLine);
    label->setDimensions(0, 0);
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
    // A bitmap font that cannot be read still gives a label that measures.
    auto bm = engine::Label::createWithBMFont("fonts/nothing.fnt", "12");
    EXPECT_FALSE(bm->isBitmapFont());
    EXPECT_GT(bm->getContentSize().width, 0);
    auto digits = engine::Label::createWithBMFont("fonts/sample_digits.fnt", "123");
    EXPECT_TRUE(digits->isBitmapFont());
    EXPECT_EQ(digits->getContentSize(), (engine::Size{54, 28}));
}

}  // namespace

namespace {

// The name of the clip a stand-in figure plays is a developer's aid: a player never reads it.
TEST_F(NodeDrawing, AFigureWritesItsClipNameOnlyWhileCaptionsAreOn) {
    auto figure = std::make_shared<engine::SkeletonNode>(engine::SkeletonData::genericData(), 0.25f);
    ASSERT_TRUE(figure->setAnimation(0, "texiao01", true));
    figure->setPosition(100, 10);
    root_->addChild(figure);
    // The figure reaches 40 up; its caption would stand above that.
    auto litAboveHead = [&] {
        // The figure stands at y = 10 and so ends at 50; the strip counted here starts at 52 and
        // spans 40 to either side of its x, apart from the last column.
        int lit = 0;
        for (int y = 52; y < 70; ++y)
            for (int x = 60; x < 140; ++x) lit += !near(at(x, y), kBlack, 10);
        return lit;
    };
    for (bool on : {false, true, false}) {
        // The switch is a free function and not a property of the figure. The third pass checks
        // that turning it off takes the caption away again.
        engine::setClipCaptions(on);
        render();
        if (on)
            EXPECT_GT(litAboveHead(), 0);
        else
            EXPECT_EQ(litAboveHead(), 0);
    }
    engine::setClipCaptions(false);
}

}  // namespace
