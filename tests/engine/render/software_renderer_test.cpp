#include "engine/render/software_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/texture.h"

namespace {

using engine::RenderRect;
using engine::Rgba;
using engine::SoftwareRenderer;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

// A texture whose left half is opaque white and right half fully transparent.
std::shared_ptr<engine::Texture> halfTexture() {
    std::vector<std::uint8_t> px(4 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            for (int k = 0; k < 4; ++k) px[(y * 4 + x) * 4 + k] = 255;
    return std::make_shared<engine::Texture>(4, 4, std::move(px));
}

void texturedRect(SoftwareRenderer& r, const engine::Texture* t, RenderRect box, Rgba color) {
    const engine::RenderVertex q[4] = {{box.x, box.y, 0, 1, color},
                                       {box.x + box.w, box.y, 1, 1, color},
                                       {box.x + box.w, box.y + box.h, 1, 0, color},
                                       {box.x, box.y + box.h, 0, 0, color}};
    r.drawQuad(t, q);
}

TEST(SoftwareRenderer, FillsExactlyTheRectangleWithYUp) {
    SoftwareRenderer r(100, 50);
    r.beginFrame(kBlack);
    r.fillRect({10, 5, 20, 10}, kRed);
    EXPECT_EQ(r.readPixel(10, 5), kRed);
    EXPECT_EQ(r.readPixel(29.5f, 14.5f), kRed);
    EXPECT_EQ(r.readPixel(30.5f, 5), kBlack);
    EXPECT_EQ(r.readPixel(10, 15.5f), kBlack);
    EXPECT_EQ(r.readPixel(9.5f, 5), kBlack);
    // Origin at the bottom: the top rows stay clear.
    EXPECT_EQ(r.readPixel(15, 45), kBlack);
}

TEST(SoftwareRenderer, SharedDiagonalOfTranslucentQuadIsBlendedOnce) {
    SoftwareRenderer r(40, 40);
    r.beginFrame(kBlack);
    r.fillRect({0, 0, 40, 40}, Rgba{255, 255, 255, 128});
    // Every pixel, diagonal included, got the same single blend.
    const Rgba corner = r.readPixel(5, 30);
    for (float t = 0.5f; t < 40; t += 1) EXPECT_EQ(r.readPixel(t, t), corner) << t;
    EXPECT_NEAR(corner.r, 128, 1);
}

TEST(SoftwareRenderer, InterpolatesVertexColoursAcrossTriangles) {
    SoftwareRenderer r(100, 10);
    r.beginFrame(kBlack);
    const engine::RenderVertex q[4] = {
        {0, 0, 0, 0, kRed}, {100, 0, 0, 0, kGreen}, {100, 10, 0, 0, kGreen}, {0, 10, 0, 0, kRed}};
    r.drawQuad(nullptr, q);
    const Rgba left = r.readPixel(1, 5), mid = r.readPixel(50, 5), right = r.readPixel(99, 5);
    EXPECT_GT(left.r, 240);
    EXPECT_GT(right.g, 240);
    EXPECT_NEAR(mid.r, 127, 3);
    EXPECT_NEAR(mid.g, 127, 3);
}

TEST(SoftwareRenderer, ClipRectanglesNestByIntersection) {
    SoftwareRenderer r(100, 100);
    r.beginFrame(kBlack);
    r.pushClipRect({0, 0, 50, 50});
    r.pushClipRect({25, 25, 50, 50});
    r.fillRect({0, 0, 100, 100}, kRed);
    r.popClipRect();
    r.popClipRect();
    EXPECT_EQ(r.readPixel(30, 30), kRed);
    EXPECT_EQ(r.readPixel(10, 10), kBlack);  // outside the inner one
    EXPECT_EQ(r.readPixel(60, 60), kBlack);  // outside the outer one
    r.fillRect({0, 0, 100, 100}, kGreen);    // popped: nothing clips any more
    EXPECT_EQ(r.readPixel(90, 90), kGreen);
}

TEST(SoftwareRenderer, StencilKeepsInsideOrOutsideTheMarkedTexels) {
    const auto half = halfTexture();
    struct Case {
        bool inverted;
        float threshold;
        Rgba left, right;
    };
    const Case cases[] = {
        {false, 0.5f, kRed, kBlack},
        {true, 0.5f, kBlack, kRed},
        // A threshold of 1 marks nothing: plain clipping hides everything, inverted shows everything.
        {false, 1.0f, kBlack, kBlack},
        {true, 1.0f, kRed, kRed},
    };
    for (const Case& c : cases) {
        SoftwareRenderer r(40, 20);
        r.beginFrame(kBlack);
        r.beginStencil(c.threshold, c.inverted);
        texturedRect(r, half.get(), {0, 0, 40, 20}, Rgba{255, 255, 255, 255});
        r.endStencil();
        // The stencil shape itself must not show.
        EXPECT_EQ(r.readPixel(5, 10), kBlack);
        r.fillRect({0, 0, 40, 20}, kRed);
        r.popStencil();
        EXPECT_EQ(r.readPixel(5, 10), c.left) << c.inverted << " " << c.threshold;
        EXPECT_EQ(r.readPixel(35, 10), c.right) << c.inverted << " " << c.threshold;
    }
}

TEST(SoftwareRenderer, NestedStencilsIntersect) {
    SoftwareRenderer r(40, 40);
    r.beginFrame(kBlack);
    r.beginStencil(0.5f, false);
    r.fillRect({0, 0, 20, 40}, kRed);  // left half
    r.endStencil();
    r.beginStencil(0.5f, false);
    r.fillRect({0, 0, 40, 20}, kRed);  // bottom half
    r.endStencil();
    r.fillRect({0, 0, 40, 40}, kGreen);
    r.popStencil();
    r.popStencil();
    EXPECT_EQ(r.readPixel(5, 5), kGreen);
    EXPECT_EQ(r.readPixel(30, 5), kBlack);
    EXPECT_EQ(r.readPixel(5, 30), kBlack);
}

TEST(SoftwareRenderer, EffectsFromNamedUniforms) {
    struct Case {
        const char* what;
        engine::RenderEffect effect;
        Rgba expected;
    };
    const Rgba source{200, 100, 50, 255};
    const Case cases[] = {
        {"no mask", {{0, 0, 0, 0}, 0, {1, 1, 1, 1}, 0}, source},
        {"white mask", {{1, 1, 1, 1}, 0, {1, 1, 1, 1}, 0}, source},
        {"dusk", {{0.35f, 0.35f, 0.35f, 1}, 0, {1, 1, 1, 1}, 0}, {70, 35, 18, 255}},
        {"full grey", {{0, 0, 0, 0}, 1, {1, 1, 1, 1}, 0}, {124, 124, 124, 255}},
        {"colour delta", {{0, 0, 0, 0}, 0, {0.5f, 1, 0, 1}, 0}, {100, 100, 0, 255}},
    };
    for (const Case& c : cases) {
        SoftwareRenderer r(4, 4);
        r.beginFrame(kBlack);
        const engine::RenderVertex q[4] = {
            {0, 0, 0, 0, source}, {4, 0, 0, 0, source}, {4, 4, 0, 0, source}, {0, 4, 0, 0, source}};
        r.drawQuad(nullptr, q, &c.effect);
        const Rgba got = r.readPixel(2, 2);
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.what;
    }
}

TEST(SoftwareRenderer, ScreenshotIsAReadablePng) {
    SoftwareRenderer r(32, 16);
    r.beginFrame(kBlack);
    r.fillRect({0, 0, 8, 16}, kRed);
    const auto path = std::filesystem::temp_directory_path() / "ozu_render_shot.png";
    ASSERT_TRUE(r.saveScreenshot(path.string()));
    const auto back = engine::Texture::load(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 32);
    EXPECT_EQ(back->height(), 16);
    EXPECT_EQ(back->pixel(2, 2), kRed);
    EXPECT_EQ(back->pixel(20, 2), kBlack);
    std::filesystem::remove(path);
    EXPECT_FALSE(r.saveScreenshot("/nonexistent-dir/x.png"));
}

TEST(SoftwareRenderer, PixelScaleDrawsAtDoubleSize) {
    SoftwareRenderer r(20, 10, 2.0f);
    EXPECT_EQ(r.pixelWidth(), 40);
    r.beginFrame(kBlack);
    r.fillRect({5, 0, 5, 10}, kRed);
    EXPECT_EQ(r.readPixel(5.2f, 5), kRed);
    EXPECT_EQ(r.readPixel(4.8f, 5), kBlack);
}

}  // namespace
