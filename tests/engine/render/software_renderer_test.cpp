/*
 * Draws small scenes into a SoftwareRenderer and reads pixels back, with readPixel in points or
 * surfacePixel in device pixels. A frame starts with beginFrame and a ground colour; clips and
 * stencils are then opened, drawn under and popped. A stencil follows a fixed order: beginStencil,
 * the shape that marks, endStencil, the drawing it tests, popStencil. The short tests compare with
 * colours worked out by hand. The two large ones send the same four corners through drawQuad on
 * one renderer and drawTriangles on another, then compare whole surfaces, so the triangle path is
 * the reference for the quad path.
 */
#include "engine/render/software_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/render/picture_decoder.h"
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
    // Starts as 64 zero bytes, so the right half needs no writing: its colour and alpha are both
    // 0.
    std::vector<std::uint8_t> px(4 * 4 * 4, 0);
    // Columns 0 and 1 get 255 in their four bytes. Stretched over 40 points, as the stencil test
    // does, the border between opaque and clear falls at x = 20.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            for (int k = 0; k < 4; ++k) px[(y * 4 + x) * 4 + k] = 255;
    return std::make_shared<engine::Texture>(4, 4, std::move(px));
}

// Corners run bottom left, bottom right, top right, top left. Since y points up and texture row 0
// is the top of the picture, v is 1 at the bottom edge and 0 at the top; swapping them would draw
// the picture upside down.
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
    // Covers x from 10 to 30 and y from 5 to 15, the far edges excluded. The probes sit just
    // inside and just outside these edges: 29.5 falls in the last covered column, 30.5 in the
    // first one past it, 9.5 in the one before the start.
    r.fillRect({10, 5, 20, 10}, kRed);
    EXPECT_EQ(r.readPixel(10, 5), kRed);
    EXPECT_EQ(r.readPixel(29.5f, 14.5f), kRed);
    EXPECT_EQ(r.readPixel(30.5f, 5), kBlack);
    EXPECT_EQ(r.readPixel(10, 15.5f), kBlack);
    EXPECT_EQ(r.readPixel(9.5f, 5), kBlack);
    // Origin at the bottom: the top rows stay clear.
    EXPECT_EQ(r.readPixel(15, 45), kBlack);
}

// A quad splits into two triangles that share a diagonal, and a pixel on it must belong to one of
// them. White at alpha 128 over black gives 128; a second blend would raise it to about 192, which
// an opaque fill could not reveal.
TEST(SoftwareRenderer, SharedDiagonalOfTranslucentQuadIsBlendedOnce) {
    SoftwareRenderer r(40, 40);
    r.beginFrame(kBlack);
    r.fillRect({0, 0, 40, 40}, Rgba{255, 255, 255, 128});
    // Every pixel, diagonal included, got the same single blend.
    const Rgba corner = r.readPixel(5, 30);
    // Steps through the 40 pixel centres from (0.5, 0.5) to (39.5, 39.5), the line both triangles
    // share. The reference pixel at (5, 30) lies well away from it.
    for (float t = 0.5f; t < 40; t += 1) EXPECT_EQ(r.readPixel(t, t), corner) << t;
    EXPECT_NEAR(corner.r, 128, 1);
}

TEST(SoftwareRenderer, InterpolatesVertexColoursAcrossTriangles) {
    SoftwareRenderer r(100, 10);
    r.beginFrame(kBlack);
    // Red on both left corners and green on both right ones, so colour changes with x alone and
    // the two triangles must agree along their diagonal.
    const engine::RenderVertex q[4] = {
        {0, 0, 0, 0, kRed}, {100, 0, 0, 0, kGreen}, {100, 10, 0, 0, kGreen}, {0, 10, 0, 0, kRed}};
    r.drawQuad(nullptr, q);
    const Rgba left = r.readPixel(1, 5), mid = r.readPixel(50, 5), right = r.readPixel(99, 5);
    EXPECT_GT(left.r, 240);
    EXPECT_GT(right.g, 240);
    // The middle probe reads the pixel centred at 50.5: red is 255 * 0.495, about 126, and green
    // about 129. Both lie within 3 of 127, which leaves room for the half pixel and for rounding.
    EXPECT_NEAR(mid.r, 127, 3);
    EXPECT_NEAR(mid.g, 127, 3);
}

TEST(SoftwareRenderer, ClipRectanglesNestByIntersection) {
    SoftwareRenderer r(100, 100);
    r.beginFrame(kBlack);
    r.pushClipRect({0, 0, 50, 50});
    // This one spans 25 to 75 on both axes, so together with the first, 0 to 50, it leaves 25 to
    // 50. If a push replaced the clip instead of narrowing it, (60, 60) would turn red.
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
    // left and right are the colours expected at x = 5, over the opaque half of the mark, and at x
    // = 35, over the transparent half.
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
        // A texel marks when its alpha is strictly above the threshold: the opaque half, alpha 1,
        // passes 0.5 but not 1.0. The inverted flag then lets later drawing through where no mark
        // was made.
        r.beginStencil(c.threshold, c.inverted);
        texturedRect(r, half.get(), {0, 0, 40, 20}, Rgba{255, 255, 255, 255});
        r.endStencil();
        // The stencil shape itself must not show.
        EXPECT_EQ(r.readPixel(5, 10), kBlack);
        // Fills the whole surface, so whatever stays black was held back by the stencil. The fill
        // must come between endStencil and popStencil: earlier it would add to the mark, later it
        // would not be tested.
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
    // Opened while the first stencil is still in force, so the fill below has to pass both. The
    // left half and the bottom half share the quarter where x and y are under 20; (30, 5) lies in
    // the inner mark alone and (5, 30) in the outer alone.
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

// Each level clears only where its own bit was set: a level's marks must still be gone once it
// pops, for the clips after it, siblings (a grid of clipped cells) and nested ones alike.
TEST(SoftwareRenderer, APoppedStencilLeavesNoMarkForTheClipsAfterIt) {
    SoftwareRenderer r(40, 40);
    r.beginFrame(kBlack);
    r.beginStencil(0.5f, false);
    r.fillRect({0, 0, 20, 40}, kRed);  // outer: left half
    r.endStencil();
    r.beginStencil(0.5f, false);
    r.fillRect({0, 0, 10, 10}, kRed);  // inner: a corner of it
    r.endStencil();
    // Tries to paint everything, but both stencils are in force, so red lands in the 10 x 10
    // corner alone. That corner later shows whether an old mark is still let through.
    r.fillRect({0, 0, 40, 40}, kRed);
    r.popStencil();
    r.popStencil();
    // A sibling at each level, on the right, where neither mark lay.
    for (int level = 0; level < 2; ++level) {
        // Level 0 opens its stencil at the outer depth, where a leftover mark would cover the left
        // half and turn (5, 30) and (15, 30) green. Level 1 first opens a stencil over everything,
        // so the next one sits at the inner depth, where a leftover mark would turn the corner at
        // (5, 5) green.
        if (level == 1) {
            r.beginStencil(0.5f, false);
            r.fillRect({0, 0, 40, 40}, kRed);  // an outer level over everything
            r.endStencil();
        }
        r.beginStencil(0.5f, false);
        r.fillRect({30, 30, 10, 10}, kRed);
        r.endStencil();
        r.fillRect({0, 0, 40, 40}, kGreen);
        r.popStencil();
        if (level == 1) r.popStencil();
        EXPECT_EQ(r.readPixel(35, 35), kGreen) << level;
        EXPECT_EQ(r.readPixel(5, 5), kRed) << level;     // the nested corner
        EXPECT_EQ(r.readPixel(5, 30), kBlack) << level;  // outer only: its fill was clipped away
        EXPECT_EQ(r.readPixel(15, 30), kBlack) << level;
        // Paints the cell black again, so the green expected there in the second round must come
        // from that round's own fill.
        r.fillRect({30, 30, 10, 10}, kBlack);
    }
}

// The first group of an effect multiplies the colour, except that all zeros means no mask;
// otherwise the "no mask" case would come out black. The number after it blends towards grey, and
// the next group scales the channels one by one. Checks cover red, green and blue, not alpha.
TEST(SoftwareRenderer, EffectsFromNamedUniforms) {
    struct Case {
        const char* what;
        engine::RenderEffect effect;
        Rgba expected;
    };
    const Rgba source{200, 100, 50, 255};
    // Dusk takes 200, 100, 50 times 0.35, which is 70, 35 and 17.5, the last rounded to 18. Full
    // grey is a weighted sum, not an average: 0.299 * 200 + 0.587 * 100 + 0.114 * 50 is about 124,
    // where a plain average would give 117.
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
        // One step of slack per channel, as a value such as 17.5 may round either way.
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.what;
    }
}

// 12 x 10 texels: colour ramps, a transparent hole and a fading edge; or the same ramps opaque.
std::shared_ptr<engine::Texture> rampTexture(bool holes) {
    std::vector<std::uint8_t> px(12 * 10 * 4);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            std::uint8_t* p = &px[(y * 12 + x) * 4];
            // Red rises with x from 20 to 229 and green falls with y from 240 to 33, so neither
            // wraps and a texel fetched from the wrong column or row shows up as a clear
            // difference. Blue wraps on purpose through the modulo, giving sharp jumps between
            // neighbours.
            p[0] = static_cast<std::uint8_t>(20 + 19 * x);
            p[1] = static_cast<std::uint8_t>(240 - 23 * y);
            p[2] = static_cast<std::uint8_t>((x * y * 37) % 256);
            const bool hole = holes && x >= 3 && x < 6 && y >= 2 && y < 5;
            // With holes, the last three columns fade: 195, 135 and 75 for x = 9, 10 and 11.
            // Without holes the texture is opaque throughout.
            p[3] = hole ? 0 : static_cast<std::uint8_t>(holes && x >= 9 ? 255 - (x - 8) * 60 : 255);
        }
    }
    return std::make_shared<engine::Texture>(12, 10, std::move(px));
}

// Images are placed so that no pixel centre falls exactly on a texel edge, where either texel is right.
TEST(SoftwareRenderer, UprightQuadsDrawThePixelsOfTheirTwoTriangles) {
    const auto holes = rampTexture(true), opaque = rampTexture(false);
    // Ways of laying the texture on the same rectangle. They change which corner comes first or
    // which texture coordinate runs along an edge, so a quad path that assumes one corner order
    // gives other pixels than the triangles.
    enum class Corners { UPRIGHT, MIRRORED_X, MIRRORED_Y, TURNED_IN_ATLAS, FIRST_EDGE_UP };
    // What surrounds the draw. The two MARKING states make the shape itself the stencil, so they
    // compare which pixels it marks and not the colours it would draw.
    enum class State { NONE, CLIP, CLIP_PAST_SURFACE, STENCIL, INVERTED_STENCIL, MARKING, MARKING_ALL };
    struct Case {
        const char* what;
        RenderRect rect;
        const engine::Texture* texture;
        Rgba color;
        Corners corners;
        State state;
    };
    const Rgba white{255, 255, 255, 255}, tint{255, 160, 90, 200}, glass{90, 200, 255, 100};
    const Case cases[] = {
        {"flat, edges on pixel centres",
         {2.5f, 3.5f, 10, 7.5f},
         nullptr,
         kRed,
         Corners::UPRIGHT,
         State::NONE},
        {"flat translucent, tiny", {4.25f, 4.75f, 0.5f, 0.5f}, nullptr, glass, Corners::UPRIGHT, State::NONE},
        {"flat over the whole surface", {-5, -5, 100, 100}, nullptr, glass, Corners::MIRRORED_Y, State::NONE},
        {"flat, clip past the surface",
         {-5, -5, 100, 100},
         nullptr,
         kGreen,
         Corners::UPRIGHT,
         State::CLIP_PAST_SURFACE},
        {"opaque image one to one", {4, 3, 12, 10}, opaque.get(), white, Corners::UPRIGHT, State::NONE},
        {"opaque image one to one, clipped",
         {4, 3, 12, 10},
         opaque.get(),
         white,
         Corners::UPRIGHT,
         State::CLIP},
        {"opaque image stretched",
         {3.31f, 2.73f, 17.37f, 11.13f},
         opaque.get(),
         white,
         Corners::UPRIGHT,
         State::NONE},
        {"image with holes, tinted",
         {3.31f, 2.73f, 17.37f, 11.13f},
         holes.get(),
         tint,
         Corners::UPRIGHT,
         State::NONE},
        {"mirrored in x",
         {1.31f, 2.73f, 21.13f, 9.37f},
         holes.get(),
         white,
         Corners::MIRRORED_X,
         State::NONE},
        {"mirrored in y", {1.31f, 2.73f, 21.13f, 9.37f}, holes.get(), tint, Corners::MIRRORED_Y, State::CLIP},
        {"turned in its atlas",
         {2.33f, 1.71f, 9.37f, 14.13f},
         holes.get(),
         white,
         Corners::TURNED_IN_ATLAS,
         State::NONE},
        {"first edge going up",
         {2.33f, 1.71f, 19.37f, 14.13f},
         holes.get(),
         tint,
         Corners::FIRST_EDGE_UP,
         State::NONE},
        {"inside a stencil",
         {1.31f, 1.73f, 27.13f, 17.37f},
         holes.get(),
         tint,
         Corners::UPRIGHT,
         State::STENCIL},
        {"outside a stencil",
         {1.31f, 1.73f, 27.13f, 17.37f},
         opaque.get(),
         white,
         Corners::UPRIGHT,
         State::INVERTED_STENCIL},
        {"marking a stencil",
         {1.31f, 1.73f, 27.13f, 17.37f},
         holes.get(),
         white,
         Corners::UPRIGHT,
         State::MARKING},
        {"marking all it covers",
         {1.31f, 1.73f, 27.13f, 17.37f},
         holes.get(),
         white,
         Corners::MIRRORED_X,
         State::MARKING_ALL},
    };
    // Builds the corners from the upright layout. The mirrored forms swap positions and keep u and
    // v, which also reverses the winding. TURNED_IN_ATLAS keeps the positions and makes v, not u,
    // change along the bottom edge. FIRST_EDGE_UP goes from bottom left to top left first, so u
    // grows upwards.
    auto corners = [](const Case& c, engine::RenderVertex(&q)[4]) {
        const float x0 = c.rect.x, y0 = c.rect.y, x1 = c.rect.x + c.rect.w, y1 = c.rect.y + c.rect.h;
        float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
        if (c.corners == Corners::MIRRORED_X) std::swap(xs[0], xs[1]), std::swap(xs[2], xs[3]);
        if (c.corners == Corners::MIRRORED_Y) std::swap(ys[0], ys[3]), std::swap(ys[1], ys[2]);
        if (c.corners == Corners::TURNED_IN_ATLAS) {
            const float tu[4] = {0, 0, 1, 1}, tv[4] = {0, 1, 1, 0};
            std::copy(tu, tu + 4, us), std::copy(tv, tv + 4, vs);
        }
        if (c.corners == Corners::FIRST_EDGE_UP) {
            const float fx[4] = {x0, x0, x1, x1}, fy[4] = {y0, y1, y1, y0};
            std::copy(fx, fx + 4, xs), std::copy(fy, fy + 4, ys);
        }
        for (int i = 0; i < 4; ++i) q[i] = {xs[i], ys[i], us[i], vs[i], c.color};
    };
    // At scale 2 the same points cover four times the pixels, and edges that fell inside a pixel
    // move: 2.5 becomes exactly 5.
    for (const float scale : {1.0f, 2.0f}) {
        // The second ground is fully transparent, so the alpha left in the surface is tested as
        // well as the colour.
        for (const Rgba ground : {Rgba{180, 150, 120, 255}, Rgba{0, 0, 0, 0}}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << c.what << " at scale " << scale << " ground alpha " << +ground.a);
                engine::RenderVertex q[4];
                corners(c, q);
                // Runs the identical sequence for both renderers; asQuad decides nothing but the
                // call that draws the shape. Any difference between the two surfaces therefore
                // comes from that call.
                auto draw = [&](SoftwareRenderer& r, bool asQuad) {
                    r.beginFrame(ground);
                    auto shape = [&] {
                        if (asQuad) {
                            r.drawQuad(c.texture, q);
                        } else {
                            // Splits the quad along the diagonal from corner 0 to corner 2. The
                            // corners are copied in this order so that both triangles keep the
                            // winding of the quad.
                            const engine::RenderVertex tris[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
                            r.drawTriangles(c.texture, tris);
                        }
                    };
                    switch (c.state) {
                        case State::NONE:
                            shape();
                            break;
                        case State::CLIP:
                            // The edges fall between pixels at scale 1, where x runs from 6.5 to
                            // 15.5, so both paths must round the clip the same way.
                            r.pushClipRect({6.5f, 4.25f, 9, 6});
                            shape();
                            r.popClipRect();
                            break;
                        case State::CLIP_PAST_SURFACE:
                            // Encloses the 30 x 20 surface with room to spare, and the shape
                            // overhangs it too, so the limit of the drawing has to come from the
                            // surface itself.
                            r.pushClipRect({-20, -20, 200, 200});
                            shape();
                            r.popClipRect();
                            break;
                        case State::STENCIL:
                        case State::INVERTED_STENCIL: {
                            r.beginStencil(0.5f, c.state == State::INVERTED_STENCIL);
                            // A right triangle over half the surface. Its slanted side ends the
                            // mark at a different x from row to row, so a row drawn in one go must
                            // still test the stencil pixel by pixel.
                            const engine::RenderVertex tri[3] = {
                                {0, 0, 0, 0, kRed}, {30, 0, 0, 0, kRed}, {0, 20, 0, 0, kRed}};
                            r.drawTriangles(nullptr, tri);
                            r.endStencil();
                            shape();
                            r.popStencil();
                            break;
                        }
                        case State::MARKING:
                        case State::MARKING_ALL:
                            // At 0.5 the holes and the faintest column, alpha 75, leave no mark.
                            // At -1 even alpha 0 is above the threshold, so the whole covered area
                            // marks, holes included.
                            r.beginStencil(c.state == State::MARKING ? 0.5f : -1.0f, false);
                            shape();
                            r.endStencil();
                            // Makes the marks visible: red appears where the shape marked, and the
                            // ground stays elsewhere.
                            r.fillRect({0, 0, 30, 20}, kRed);
                            r.popStencil();
                            break;
                    }
                };
                SoftwareRenderer quad(30, 20, scale), triangles(30, 20, scale);
                draw(quad, true);
                draw(triangles, false);
                int wrong = 0;
                for (int y = 0; y < quad.pixelHeight(); ++y) {
                    for (int x = 0; x < quad.pixelWidth(); ++x) {
                        const Rgba a = quad.surfacePixel(x, y), b = triangles.surfacePixel(x, y);
                        // Up to one step of difference per channel is accepted, since the two
                        // paths may round an interpolated value differently. The unsigned bytes
                        // are promoted to int before subtracting, so 3 - 5 is -2 and does not
                        // wrap.
                        const bool same = std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 &&
                                          std::abs(a.b - b.b) <= 1 && std::abs(a.a - b.a) <= 1;
                        // Counts every differing pixel but reports the first three, so one shifted
                        // edge does not flood the log. The unary plus prints a byte as a number
                        // and not as a character.
                        if (!same && ++wrong <= 3)
                            ADD_FAILURE() << "pixel " << x << "," << y << ": quad " << +a.r << "," << +a.g
                                          << "," << +a.b << "," << +a.a << " triangles " << +b.r << ","
                                          << +b.g << "," << +b.b << "," << +b.a;
                    }
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

// Writes a frame to a PNG file and loads it back through Texture, which checks size and colours
// together. The red band spans the full height, so the two probes in row 2 do not depend on which
// way the rows run.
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
    // A file that cannot be written is reported through the return value.
    EXPECT_FALSE(r.saveScreenshot("/nonexistent-dir/x.png"));
}

TEST(SoftwareRenderer, PixelScaleDrawsAtDoubleSize) {
    // Coordinates stay in points while the surface has two pixels to a point: 20 x 10 points make
    // a surface 40 pixels wide.
    SoftwareRenderer r(20, 10, 2.0f);
    EXPECT_EQ(r.pixelWidth(), 40);
    r.beginFrame(kBlack);
    r.fillRect({5, 0, 5, 10}, kRed);
    // The fill starts at pixel 10. Point 5.2 lies at 10.4, in that pixel, and 4.8 at 9.6, in the
    // one before it.
    EXPECT_EQ(r.readPixel(5.2f, 5), kRed);
    EXPECT_EQ(r.readPixel(4.8f, 5), kBlack);
}

}  // namespace

namespace {

// A translucent flat fill over opaque pixels of every shade, runs long and short: each channel is
// source * a + ground * (255 - a), divided by 255 and rounded.
TEST(SoftwareRenderer, TranslucentFillsBlendEveryChannelRoundedOverTheGround) {
    SoftwareRenderer r(64, 8);
    // Alpha 1 and 254 sit next to fully clear and fully opaque, where a shortcut for those two
    // cases must not apply yet. The other two lie in between.
    for (const Rgba fill :
         {Rgba{255, 0, 0, 1}, Rgba{10, 200, 77, 128}, Rgba{255, 255, 255, 254}, Rgba{3, 4, 5, 90}}) {
        r.beginFrame(kBlack);
        // Paints 64 opaque columns, each with its own shade, so a pixel blended with its
        // neighbour's ground gives a wrong result. The products stay within a byte: x * 4 reaches
        // 252 and 255 - x * 3 falls to 66.
        for (int x = 0; x < 64; ++x)
            r.fillRect({float(x), 0, 1, 8},
                       Rgba{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(255 - x * 3),
                            static_cast<std::uint8_t>(x * 7 % 256), 255});
        r.fillRect({1, 0, 62, 4}, fill);  // 62 pixels: whole steps of four and a tail
        r.fillRect({5, 4, 3, 4}, fill);   // shorter than one step
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 64; ++x) {
                const Rgba ground{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(255 - x * 3),
                                  static_cast<std::uint8_t>(x * 7 % 256), 255};
                // Mirrors the two fills: the long run in the lower four rows, columns 1 to 62, and
                // the short one above it, columns 5 to 7. Pixels outside them must keep their
                // ground exactly.
                const bool covered = y < 4 ? (x >= 1 && x < 63) : (x >= 5 && x < 8);
                auto mixed = [&](int src, int dst) {
                    // Rounds to nearest in whole numbers by doubling and adding half the divisor.
                    // Source 77 at alpha 128 over 0 gives 9856; (19712 + 255) / 510 is 39, where
                    // plain division by 255 would cut 38.65 down to 38.
                    return static_cast<std::uint8_t>((2 * (src * fill.a + dst * (255 - fill.a)) + 255) / 510);
                };
                const Rgba want = covered ? Rgba{mixed(fill.r, ground.r), mixed(fill.g, ground.g),
                                                 mixed(fill.b, ground.b), 255}
                                          : ground;
                EXPECT_EQ(r.readPixel(x + 0.5f, y + 0.5f), want) << x << "," << y << " alpha " << int(fill.a);
            }
    }
}

}  // namespace

namespace {

// 13 x 9 texels, an odd width: a transparent margin round a body of opaque runs, fading texels and
// holes, a row with nothing in it, and a last column that shows alone.
std::shared_ptr<engine::Texture> spriteTexture() {
    std::vector<std::uint8_t> px(13 * 9 * 4, 0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            std::uint8_t* p = &px[(y * 13 + x) * 4];
            // Colour is written before alpha is decided, so fully transparent texels still carry a
            // colour, and one drawn by mistake becomes visible.
            p[0] = static_cast<std::uint8_t>(17 + 19 * x), p[1] = static_cast<std::uint8_t>(230 - 21 * y);
            p[2] = static_cast<std::uint8_t>((x * 31 + y * 57) % 256);
            if (y == 4 || (y == 0 && x < 12)) continue;
            if (x == 0 || x == 12) {
                // The two outer columns are opaque on odd rows and clear on even ones, so a row
                // may start and end with a visible texel right at the sprite's edge.
                p[3] = y % 2 ? 255 : 0;
            } else {
                // Rows 3 and 6 are opaque between the outer columns, giving long runs that can be
                // copied. The other rows mix alphas, for example (67 + 29) % 256 = 96 at x = 1, y
                // = 1.
                p[3] = y % 3 == 0 ? 255 : static_cast<std::uint8_t>((x * 67 + y * 29) % 256);
            }
        }
    return std::make_shared<engine::Texture>(13, 9, std::move(px));
}

// Sprites drawn row by row (copied, blended four pixels a step, gathered when scaled, tinted or
// tested against a stencil) give the pixels of the general path through their two triangles, cut at
// every edge of the surface and of a clip, over opaque, translucent and transparent ground.
TEST(SoftwareRenderer, SpriteRowsMatchTheTrianglesTheyStandFor) {
    constexpr int W = 40, H = 24;
    const auto sprite = spriteTexture();
    // Three bytes a texel, no alpha. The first byte differs for each of the 117 texels, so they
    // have 117 distinct colours, few enough for one-byte indices.
    std::vector<std::uint8_t> rgb(13 * 9 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 53 % 256);
    // The same opaque texels as indices into their colours.
    engine::DecodedPicture few{13, 9, 3, rgb, {}, true};
    ASSERT_TRUE(engine::indexColours(few));
    const auto indexed = engine::Texture::opaqueIndexed(13, 9, std::move(few.texels), std::move(few.palette));
    // Moves rgb away, so it must come after the indexed form has been built from the same bytes.
    const auto opaque = engine::Texture::opaqueRgb(13, 9, std::move(rgb));
    // The sprite's texels, alpha and all, as indices into their colours (as glyphs are kept).
    std::vector<std::uint32_t> colours;
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            const Rgba t = sprite->pixel(x, y);
            const std::uint8_t bytes[4] = {t.r, t.g, t.b, t.a};
            std::uint32_t colour;
            // Copies the bytes as they lie in memory, so a palette entry keeps the order r, g, b,
            // a whatever the byte order of the machine.
            std::memcpy(&colour, bytes, 4);
            auto at = std::find(colours.begin(), colours.end(), colour);
            // insert returns the position of the new entry. That matters because growing the
            // vector may invalidate the iterator from find, and the index is computed from it
            // next.
            if (at == colours.end()) at = colours.insert(colours.end(), colour);
            indices.push_back(static_cast<std::uint8_t>(at - colours.begin()));
        }
    // Pads the palette with zeros to 256 entries, one for each value a byte index can take. The
    // sprite has 117 texels, so at most that many entries are in use and no index overflows.
    colours.resize(256);
    const auto translucentIndexed = engine::Texture::indexed(
        13, 9, std::move(indices), std::make_shared<const std::vector<std::uint32_t>>(std::move(colours)));
    std::vector<std::uint8_t> groundTexels(W * H * 4);
    for (std::size_t i = 0; i < groundTexels.size(); ++i)
        groundTexels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 29 % 256);
    const auto ground = std::make_shared<engine::Texture>(W, H, std::move(groundTexels));

    // The first five keep one texel a pixel, and the cuts take 4 columns at the left or right, 3
    // rows at the bottom or 4 at the top. Texture reading must then start inside the sprite, not
    // at its first texel. The last two are scaled with fractional edges, so texels repeat or are
    // skipped.
    const RenderRect places[] = {
        {5, 4, 13, 9},                 // one texel a pixel
        {-4, 6, 13, 9},                // cut by the left edge
        {W - 9, 7, 13, 9},             // the right
        {12, -3, 13, 9},               // the bottom
        {20, H - 5, 13, 9},            // the top
        {3.3f, 2.7f, 29.37f, 17.13f},  // larger
        {4.2f, 3.1f, 7.37f, 5.13f},    // smaller
    };
    // Under a clip, inside or outside a stencil, or marking one (what it marks is then filled).
    enum class State { NONE, CLIP, STENCIL, INVERTED_STENCIL, MARKING, MARKING_ALL };
    const Rgba white{255, 255, 255, 255}, tint{255, 160, 90, 200};
    struct Case {
        const engine::Texture* texture;
        RenderRect place;
        bool mirrored;
        Rgba color;
        State state;
        int under;  // 0 an opaque picture, 1 translucent, 2 transparent
    };
    auto draw = [&](SoftwareRenderer& r, const Case& c, bool asQuad) {
        const float x0 = c.place.x, y0 = c.place.y, x1 = c.place.x + c.place.w, y1 = c.place.y + c.place.h;
        // Mirrors by exchanging u and leaving the positions alone, so the corners keep their order
        // on screen.
        const float u0 = c.mirrored ? 1 : 0, u1 = c.mirrored ? 0 : 1;
        const engine::RenderVertex q[4] = {{x0, y0, u0, 1, c.color},
                                           {x1, y0, u1, 1, c.color},
                                           {x1, y1, u1, 0, c.color},
                                           {x0, y1, u0, 0, c.color}};
        // For an opaque ground this colour is covered completely by the picture drawn next, which
        // has one texel for each pixel of the surface.
        r.beginFrame(c.under == 2 ? Rgba{0, 0, 0, 0} : Rgba{50, 60, 70, 128});
        if (c.under == 0) texturedRect(r, ground.get(), {0, 0, W, H}, white);
        const bool tested = c.state == State::STENCIL || c.state == State::INVERTED_STENCIL;
        const bool marking = c.state == State::MARKING || c.state == State::MARKING_ALL;
        // Set up after the ground is drawn, so that neither the clip nor a stencil cuts the ground
        // itself.
        if (c.state == State::CLIP) r.pushClipRect({7.5f, 5.5f, 9, 5});
        if (tested) {
            r.beginStencil(0.5f, c.state == State::INVERTED_STENCIL);
            const engine::RenderVertex tri[3] = {{0, 0, 0, 0, kRed}, {W, 0, 0, 0, kRed}, {0, H, 0, 0, kRed}};
            r.drawTriangles(nullptr, tri);
            r.endStencil();
        }
        // From here until endStencil the sprite makes marks; the green fill afterwards shows where
        // they are.
        if (marking) r.beginStencil(c.state == State::MARKING ? 0.5f : -1.0f, false);
        if (asQuad) {
            r.drawQuad(c.texture, q);
        } else {
            const engine::RenderVertex tris[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
            r.drawTriangles(c.texture, tris);
        }
        if (marking) {
            r.endStencil();
            r.fillRect({0, 0, W, H}, kGreen);
            r.popStencil();
        }
        if (c.state == State::CLIP) r.popClipRect();
        if (tested) r.popStencil();
    };
    std::vector<Case> cases;
    // Combines 4 textures, 7 places, 2 directions, 2 colours, 6 states and 3 grounds: 2016 cases,
    // each drawn twice. That is why the surface is kept as small as 40 x 24.
    for (const engine::Texture* texture :
         {sprite.get(), opaque.get(), indexed.get(), translucentIndexed.get()})
        for (const RenderRect& place : places)
            for (const bool mirrored : {false, true})
                for (const Rgba color : {white, tint})
                    for (const State state : {State::NONE, State::CLIP, State::STENCIL,
                                              State::INVERTED_STENCIL, State::MARKING, State::MARKING_ALL})
                        for (const int under : {0, 1, 2})
                            cases.push_back({texture, place, mirrored, color, state, under});
    for (const Case& c : cases) {
        const char* form = c.texture == opaque.get()               ? "rgb"
                           : c.texture == indexed.get()            ? "indexed"
                           : c.texture == translucentIndexed.get() ? "indexed with alpha"
                                                                   : "rgba";
        SCOPED_TRACE(testing::Message() << form << " at " << c.place.x << "," << c.place.y << " " << c.place.w
                                        << "x" << c.place.h << (c.mirrored ? " mirrored" : "") << " colour "
                                        << +c.color.g << " state " << int(c.state) << " ground " << c.under);
        SoftwareRenderer quad(W, H), triangles(W, H);
        draw(quad, c, true);
        draw(triangles, c, false);
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Rgba a = quad.surfacePixel(x, y), b = triangles.surfacePixel(x, y);
                // Asks for exact equality, unlike the test of upright quads, which allows a step
                // per channel. A change to the blending or tinting of one path has to be made in
                // the other too.
                if (!(a == b) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": rows " << +a.r << "," << +a.g << ","
                                  << +a.b << "," << +a.a << " triangles " << +b.r << "," << +b.g << ","
                                  << +b.b << "," << +b.a;
            }
        // Stops at the first case that differs, as the same fault would probably repeat through
        // many of the others.
        ASSERT_EQ(wrong, 0);
    }
    // One indexed picture in one colour, then in another (as the glyphs of two labels), and another
    // picture of the same colours: each draws in its own colour.
    SoftwareRenderer quads(W, H), triangles(W, H);
    for (SoftwareRenderer* r : {&quads, &triangles}) {
        r->beginFrame({0, 0, 0, 255});
        int n = 0;
        // The first tint returns as the third colour, so both a change of colour and a change back
        // are covered before the texture changes.
        for (const engine::Texture* texture : {translucentIndexed.get(), indexed.get()})
            for (const Rgba color : {tint, Rgba{40, 220, 255, 180}, tint}) {
                // Lays the six sprites in two rows of three without overlap: x starts at 1, 14 and
                // 27, y at 2 and 13. The last one ends at x = 40, exactly the width of the
                // surface.
                const float x0 = 1.0f + 13 * (n % 3), y0 = 2.0f + 11 * (n / 3 % 2), x1 = x0 + 13, y1 = y0 + 9;
                ++n;
                const engine::RenderVertex q[4] = {{x0, y0, 0, 1, color},
                                                   {x1, y0, 1, 1, color},
                                                   {x1, y1, 1, 0, color},
                                                   {x0, y1, 0, 0, color}};
                if (r == &quads) {
                    r->drawQuad(texture, q);
                } else {
                    const engine::RenderVertex tris[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
                    r->drawTriangles(texture, tris);
                }
            }
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(quads.surfacePixel(x, y), triangles.surfacePixel(x, y)) << x << "," << y;
}

}  // namespace
