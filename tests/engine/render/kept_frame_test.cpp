// A frame drawn over the one before, only where they differ, is the frame a full redraw draws.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/nodes/clipping_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/panel.h"
#include "engine/nodes/sprite.h"
#include "engine/render/software_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

constexpr int W = 320, H = 200;

// A round figure: transparent corners, a soft rim, an opaque middle.
engine::TexturePtr figure(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4, 0);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            if (d > 1) continue;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = r, p[1] = g, p[2] = b;
            p[3] = static_cast<std::uint8_t>(d > 0.8f ? (1 - d) * 5 * 255 : 255);
        }
    return std::make_shared<engine::Texture>(size, size, std::move(px));
}

// An opaque ground without alpha, as a map picture decodes.
engine::TexturePtr ground() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(W) * H * 3);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>((i * 7) % 251);
    return engine::Texture::opaqueRgb(W, H, std::move(px));
}

// The scene drawn straight into a renderer, draw by draw, with nothing recorded or left out.
void drawDirectly(engine::SoftwareRenderer& r, engine::Scene& scene) {
    r.beginFrame({0, 0, 0, 255});  // the clear colour renderScene uses
    engine::drawTree(r, scene, engine::AffineTransform::identity());
}

bool samePixels(const engine::SoftwareRenderer& a, const engine::SoftwareRenderer& b) {
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x)
            if (!(a.surfacePixel(x, y) == b.surfacePixel(x, y))) return false;
    return true;
}

// The scene drawn over a red frame (kept, or drawn whole) is the scene drawn directly: nothing of
// the red frame shows where the scene does not cover it with its own pixels.
bool overRedAsDrawnDirectly(engine::Scene& now, bool keep) {
    auto before = engine::Scene::create();
    auto red = engine::Sprite::createWithTexture(engine::Texture::solid(W, H, {255, 0, 0, 255}));
    red->setPosition({W / 2.0f, H / 2.0f});
    before->addChild(red);
    engine::SoftwareRenderer r(W, H);
    r.setRedrawOnlyChanges(keep);
    r.renderScene(*before);
    r.renderScene(now);
    engine::SoftwareRenderer direct(W, H);
    drawDirectly(direct, now);
    return samePixels(r, direct);
}

// Two hundred changes of every kind a frame sees (moves, pictures, colours, visibility, drawing
// order, a clip rectangle and a stencil that move, a text, nodes that come and go), each frame
// drawn over the last and compared with a full redraw of the same scene.
TEST(KeptFrame, EveryFrameDrawnOverTheLastIsTheFullRedraw) {
    engine::Director::getInstance().reset();
    auto scene = engine::Scene::create();
    auto map = engine::Sprite::createWithTexture(ground());
    map->setPosition({W / 2.0f, H / 2.0f});
    scene->addChild(map);
    const engine::TexturePtr looks[] = {figure(24, 200, 80, 60), figure(32, 70, 120, 210),
                                        figure(16, 230, 210, 90)};
    std::vector<engine::SpritePtr> figures;
    for (int i = 0; i < 12; ++i) {
        auto s = engine::Sprite::createWithTexture(looks[i % 3]);
        s->setPosition({20.0f + i * 24, 40.0f + (i % 4) * 30});
        scene->addChild(s, i % 3);
        figures.push_back(s);
    }
    auto shade = engine::LayerColor::create({0, 0, 0, 90}, 80, 50);
    shade->setPosition({30, 120});
    scene->addChild(shade, 5);
    auto panel = engine::Panel::create();
    panel->setContentSize({90, 60});
    panel->setPosition({200, 20});
    panel->setClippingEnabled(true);
    auto inPanel = engine::Sprite::createWithTexture(looks[1]);
    inPanel->setPosition({80, 30});
    panel->addChild(inPanel);
    scene->addChild(panel, 6);
    auto hole = engine::Sprite::createWithTexture(looks[0]);
    auto clip = engine::ClippingNode::create(hole);
    clip->setAlphaThreshold(0.5f);
    clip->setPosition({150, 150});
    auto inClip = engine::Sprite::createWithTexture(looks[2]);
    inClip->setScale(3);
    clip->addChild(inClip);
    scene->addChild(clip, 7);
    auto label = engine::Label::createWithTTF("kept 0", {}, 14);
    label->setPosition({260, 180});
    scene->addChild(label, 8);

    engine::SoftwareRenderer kept(W, H);
    std::mt19937 random(88);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int partial = 0;
    engine::SpritePtr extra;
    for (int step = 0; step < 200; ++step) {
        engine::SpritePtr s = figures[pick(static_cast<int>(figures.size()))];
        switch (pick(10)) {
            case 0:
                s->setPosition(s->getPosition() + engine::Vec2{float(pick(21) - 10), float(pick(21) - 10)});
                break;
            case 1:
                s->setTexture(looks[pick(3)]);
                break;
            case 2:
                s->setVisible(!s->isVisible());
                break;
            case 3:
                s->setLocalZOrder(pick(4));
                break;
            case 4:
                s->setColor({static_cast<std::uint8_t>(pick(256)), 255, 255});
                s->setOpacity(static_cast<std::uint8_t>(128 + pick(128)));
                break;
            case 5:
                panel->setPosition(panel->getPosition() + engine::Vec2{float(pick(9) - 4), 0});
                inPanel->setPosition(inPanel->getPosition() + engine::Vec2{0, float(pick(9) - 4)});
                break;
            case 6:
                hole->setPosition({float(pick(30) - 15), float(pick(30) - 15)});
                break;
            case 7:
                label->setString("kept " + std::to_string(step));
                break;
            case 8:
                if (extra) {
                    extra->removeFromParent();
                    extra.reset();
                } else {
                    extra = engine::Sprite::createWithTexture(looks[pick(3)]);
                    extra->setPosition({float(pick(W)), float(pick(H))});
                    scene->addChild(extra, pick(9));
                }
                break;
            case 9:
                clip->setInverted(!clip->isInverted());
                break;
        }
        kept.renderScene(*scene);
        engine::SoftwareRenderer whole(W, H);
        whole.setRedrawOnlyChanges(false);
        whole.renderScene(*scene);
        ASSERT_TRUE(samePixels(kept, whole)) << "step " << step;
        long long area = 0;
        for (const engine::PixelBox& b : kept.redrawnBoxes()) area += 1LL * (b.x1 - b.x0) * (b.y1 - b.y0);
        if (area < 1LL * W * H) ++partial;
    }
    // Most frames drew only what changed.
    EXPECT_GT(partial, 100);
    // An unchanged frame draws nothing.
    kept.renderScene(*scene);
    EXPECT_TRUE(kept.redrawnBoxes().empty());
}

// A draw made directly between two frames leaves the next frame to be drawn whole.
TEST(KeptFrame, ADirectDrawBetweenFramesIsDrawnOverByTheNextFrame) {
    engine::Director::getInstance().reset();
    auto scene = engine::Scene::create();
    auto s = engine::Sprite::createWithTexture(figure(40, 10, 200, 10));
    s->setPosition({100, 100});
    scene->addChild(s);
    engine::SoftwareRenderer r(W, H);
    r.renderScene(*scene);
    const engine::Rgba before = r.readPixel(100, 100);
    r.fillRect({0, 0, W, H}, {255, 0, 0, 255});
    r.renderScene(*scene);
    EXPECT_EQ(r.readPixel(100, 100), before);
    EXPECT_EQ(r.readPixel(5, 5), (engine::Rgba{0, 0, 0, 255}));
}

// A frame whose first picture is opaque and covers every pixel needs no clear under it; a picture a
// row or column short, with a texel to see through or drawn translucent leaves the rest cleared,
// not showing the frame before: each frame is the scene drawn directly, draw by draw.
TEST(KeptFrame, OnlyAnOpaquePictureOverEveryPixelStandsInForTheClear) {
    engine::Director::getInstance().reset();
    std::vector<std::uint8_t> holed(static_cast<std::size_t>(W) * H * 4, 200);
    holed[(static_cast<std::size_t>(H / 2) * W + W / 2) * 4 + 3] = 0;
    struct Case {
        const char* what;
        engine::TexturePtr texture;
        engine::Vec2 shift;
        std::uint8_t opacity;
    };
    const Case cases[] = {
        {"covers all", ground(), {0, 0}, 255},
        {"a column short on the left", ground(), {1, 0}, 255},
        {"a column short on the right", ground(), {-1, 0}, 255},
        {"a row short at the top", ground(), {0, -1}, 255},
        {"a row short at the bottom", ground(), {0, 1}, 255},
        {"a texel to see through", std::make_shared<engine::Texture>(W, H, std::move(holed)), {0, 0}, 255},
        {"translucent", ground(), {0, 0}, 254},
    };
    for (const bool keep : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (keep ? ", kept" : ", drawn whole"));
            auto now = engine::Scene::create();
            auto picture = engine::Sprite::createWithTexture(c.texture);
            picture->setPosition(engine::Vec2{W / 2.0f, H / 2.0f} + c.shift);
            picture->setOpacity(c.opacity);
            now->addChild(picture);
            EXPECT_TRUE(overRedAsDrawnDirectly(*now, keep));
        }
}

// What an opaque picture over the whole frame hides is left out: drawn over what came before it
// (a sprite, a stencil), the frame is the scene drawn directly, draw by draw; a picture a clip cuts,
// even by a column, or that a stencil holds hides nothing.
TEST(KeptFrame, WhatAnOpaquePictureHidesIsLeftOutButNotWhereAClipCutsIt) {
    engine::Director::getInstance().reset();
    enum class Holder { SCENE, CLIP, STENCIL };
    for (const Holder holder : {Holder::SCENE, Holder::CLIP, Holder::STENCIL})
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "held by " << int(holder) << (keep ? ", kept" : ", drawn whole"));
            auto now = engine::Scene::create();
            auto under = engine::Sprite::createWithTexture(figure(40, 10, 200, 10));
            under->setPosition({60, 60});
            now->addChild(under);
            auto stencil =
                engine::ClippingNode::create(engine::Sprite::createWithTexture(figure(30, 0, 0, 0)));
            stencil->setPosition({120, 80});
            stencil->addChild(engine::Sprite::createWithTexture(figure(50, 90, 90, 200)));
            now->addChild(stencil);
            auto picture = engine::Sprite::createWithTexture(ground());
            picture->setPosition({W / 2.0f, H / 2.0f});
            if (holder == Holder::SCENE) {
                now->addChild(picture);
            } else if (holder == Holder::CLIP) {
                auto panel = engine::Panel::create();
                panel->setContentSize({W - 1.0f, float(H)});
                panel->setClippingEnabled(true);
                panel->addChild(picture);
                now->addChild(panel);
            } else {
                auto shape = engine::Sprite::createWithTexture(figure(H, 0, 0, 0));
                shape->setPosition({W / 2.0f, H / 2.0f});
                auto holding = engine::ClippingNode::create(shape);
                holding->addChild(picture);
                now->addChild(holding);
            }
            auto over = engine::Sprite::createWithTexture(figure(24, 230, 210, 90));
            over->setPosition({200, 100});
            now->addChild(over);
            EXPECT_TRUE(overRedAsDrawnDirectly(*now, keep));
        }
}

// A window's panel over most of the frame, opaque inside its rounded corners: the frame is drawn
// in parts, inside from the panel on and around it as it is, and is the scene drawn directly. So
// is a panel scaled or mirrored, one with a see-through row across it, one drawn translucent and
// one a stencil holds.
TEST(KeptFrame, APanelOverMostOfTheFrameHidesWhatIsUnderItsOpaqueInside) {
    engine::Director::getInstance().reset();
    // 200 x 120 texels, opaque but for its transparent corners and, in one variant, a translucent row
    // a third of the way down.
    auto panelTexture = [](bool seeThroughRow) {
        constexpr int PW = 200, PH = 120;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(PW) * PH * 4);
        for (int y = 0; y < PH; ++y)
            for (int x = 0; x < PW; ++x) {
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * PW + x) * 4];
                p[0] = static_cast<std::uint8_t>(60 + x % 50), p[1] = static_cast<std::uint8_t>(40 + y % 70);
                p[2] = 30;
                const int cx = std::min(x, PW - 1 - x), cy = std::min(y, PH - 1 - y);
                const bool corner = cx < 8 && cy < 8 && (8 - cx) * (8 - cx) + (8 - cy) * (8 - cy) > 64;
                p[3] = corner ? 0 : seeThroughRow && y == PH / 3 ? 100 : 255;
            }
        return std::make_shared<engine::Texture>(PW, PH, std::move(px));
    };
    struct Case {
        const char* what;
        bool seeThroughRow;
        float scaleX, scaleY;
        std::uint8_t opacity;
        bool inStencil;
    };
    const Case cases[] = {
        {"at one texel a pixel", false, 1, 1, 255, false},
        {"scaled", false, 1.37f, 1.21f, 255, false},
        {"mirrored", false, -1.3f, 1.1f, 255, false},
        {"with a see-through row", true, 1.4f, 1.4f, 255, false},
        {"translucent", false, 1.4f, 1.4f, 250, false},
        {"held by a stencil", false, 1.4f, 1.4f, 255, true},
    };
    for (const bool keep : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (keep ? ", kept" : ", drawn whole"));
            auto now = engine::Scene::create();
            auto map = engine::Sprite::createWithTexture(ground());
            map->setPosition({W / 2.0f, H / 2.0f});
            now->addChild(map);
            for (int i = 0; i < 6; ++i) {
                auto s = engine::Sprite::createWithTexture(figure(40, 200, 80, 60));
                s->setPosition({30.0f + i * 52, 50.0f + (i % 3) * 50});
                now->addChild(s);
            }
            now->addChild(engine::LayerColor::create({0, 0, 0, 120}, W, H));
            auto panel = engine::Sprite::createWithTexture(panelTexture(c.seeThroughRow));
            panel->setPosition({W / 2.0f + 3, H / 2.0f - 2});
            panel->setScaleX(c.scaleX);
            panel->setScaleY(c.scaleY);
            panel->setOpacity(c.opacity);
            if (c.inStencil) {
                auto shape = engine::Sprite::createWithTexture(figure(H, 0, 0, 0));
                shape->setPosition({W / 2.0f, H / 2.0f});
                auto holding = engine::ClippingNode::create(shape);
                holding->addChild(panel);
                now->addChild(holding);
            } else {
                now->addChild(panel);
            }
            auto item = engine::Sprite::createWithTexture(figure(30, 70, 120, 210));
            item->setPosition({W / 2.0f, H / 2.0f});
            now->addChild(item);
            EXPECT_TRUE(overRedAsDrawnDirectly(*now, keep));
        }
}

}  // namespace
