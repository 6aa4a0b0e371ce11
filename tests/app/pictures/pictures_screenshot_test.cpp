#include <gtest/gtest.h>

#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/pictures/rich_text.h"
#include "engine/nodes/layer_color.h"
#include "pictures_fixture.h"

namespace ozu {
namespace {

using engine::Rgba;

bool near(Rgba a, Rgba b, int tolerance = 16) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgba BG{24, 28, 36, 255};
constexpr Rgba BLUE_BAND{51, 160, 222, 255};
constexpr Rgba ORANGE{250, 150, 30, 255};
constexpr Rgba GRAY{128, 128, 128, 255};
constexpr Rgba STAR{250, 210, 40, 255};
constexpr Rgba HP{60, 200, 70, 255};
constexpr Rgba BAR_DARK{30, 30, 30, 255};
constexpr Rgba GOLD_FRAME{210, 170, 60, 255};

class PicturesScreenshot : public test::PictureTest {};

TEST_F(PicturesScreenshot, AvatarItemCardPlayerRichTextAndPolygon) {
    scene_->addChild(engine::LayerColor::create({BG.r, BG.g, BG.b, 255}, 1280, 720), -10);
    const PictureSources s = sources();

    // A blue-band hero avatar with three stars, its level and a half HP bar.
    Hero record = hero({{"table_id", 10001001}, {"star", 3}, {"color", 5}, {"lev", 30}, {"partner_id", 1}});
    AvatarBorderParams avatar;
    avatar.container = box(60, 500, 100, 100);
    avatar.hero = &record;
    avatar.hp_percent = 0.5;
    setAvatarBorder(avatar, s);

    // An orange item with a large count and three enchant stars, and its grey twin.
    setItemBorder(box(220, 500, 100, 100), 20001181, s, {.itemNum = 150000, .fumoLev = 3});
    setItemBorder(box(380, 500, 100, 100), 20001181, s, {.isGray = true, .itemNum = 150000, .fumoLev = 3});
    // Counts on an item whose picture is missing and on a fixed-scale picture wider than its icon.
    setItemBorder(box(220, 200, 100, 100), 20001002, s, {.itemNum = 120});
    setItemBorder(box(380, 200, 50, 50), -101, s, {.itemNum = 120});

    // A hero card, the default player avatar, a rich-text line and a six-value polygon.
    engine::NodePtr card = setPartnerCard({.hero = &record}, s);
    card->setPosition(620, 560);
    scene_->addChild(card);
    setPlayerAvatar(0, 0, std::nullopt, box(760, 500, 110, 110), s);
    engine::NodePtr line =
        createMultiColorTxt(*assets_, "Guild {#ff0000#100} points", {255, 255, 255, 255}, 28);
    line->setPosition(60, 380);
    scene_->addChild(line);
    engine::NodePtr polygon = box(900, 260, 240, 240);
    drawColorPentagon(polygon, {.values = {100, 80, 60, 40, 90, 70}});

    frames(2);
    engine::SoftwareRenderer renderer(1280, 720);
    render(renderer, "pictures");

    // Avatar: the border's corners in the band colour, the first star of the row, the HP bar half full.
    EXPECT_TRUE(near(renderer.readPixel(60 + 2, 500 + 2), BLUE_BAND));
    EXPECT_TRUE(near(renderer.readPixel(60 + 97, 500 + 97), BLUE_BAND));
    // Stars: spacing 15, margin (100 - 45) / 2, 5 up; the first star's middle.
    EXPECT_TRUE(near(renderer.readPixel(60 + 27.5f + 9, 500 + 5 + 9), STAR));
    EXPECT_TRUE(near(renderer.readPixel(60 + 5 + 10, 500 + 12), HP));
    EXPECT_TRUE(near(renderer.readPixel(60 + 5 + 80, 500 + 12), BAR_DARK));

    // Item: the orange frame, the count badge in the bottom right, the enchant stars at 10, 26, 42.
    EXPECT_TRUE(near(renderer.readPixel(220 + 2, 500 + 50), ORANGE));
    for (float y : {10.0f, 26.0f, 42.0f})
        EXPECT_TRUE(near(renderer.readPixel(220 + 100 - 5 - 9, 500 + y + 9), STAR)) << y;
    EXPECT_FALSE(near(renderer.readPixel(220 + 100 - 5 - 9, 500 + 58 + 9), STAR));
    // Their count backs sit inside the icons' bottom-right corners, none spills past an edge.
    auto dark = [](Rgba c) { return c.r < 60 && c.g < 60 && c.b < 60; };
    EXPECT_TRUE(dark(renderer.readPixel(220 + 100 - 8, 200 + 8)));
    EXPECT_TRUE(near(renderer.readPixel(220 - 8, 200 + 8), BG));
    EXPECT_TRUE(near(renderer.readPixel(380 + 56, 200 + 6), BG));
    // The grey twin's frame is the gray one.
    EXPECT_TRUE(near(renderer.readPixel(380 + 2, 500 + 50), GRAY));

    // The player avatar's default frame, gold, just inside the container's edge.
    EXPECT_TRUE(near(renderer.readPixel(760 + 3, 500 + 55), GOLD_FRAME));

    // The polygon's first vertex at 120 degrees on the circle: just inside it the fill is reddish.
    const float vx = 900 + 120 + 100 * std::cos(2 * 3.14159265f / 3) * 1.1f * 0.9f;
    const float vy = 260 + 120 + 100 * std::sin(2 * 3.14159265f / 3) * 1.1f * 0.9f;
    const Rgba first = renderer.readPixel(vx, vy);
    EXPECT_GT(first.r, first.b) << int(first.r) << "," << int(first.g) << "," << int(first.b);
    EXPECT_TRUE(near(renderer.readPixel(900 + 5, 260 + 5), BG));
}

}  // namespace
}  // namespace ozu
