/*
 * Runs the picture builders over the shipped tables and checks the node trees they produce, not
 * drawn pixels. A test usually makes a box in the scene, lets a builder fill it or return a node,
 * then walks the tree for picture names, label texts, positions and sizes. The helpers
 * pictureNames, has and labels do that walking, while findNodeByName fetches parts that a layout
 * names. The expected numbers are layout constants of the builders, so a change of layout there
 * has to be repeated here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/partner_exp_table.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/progress_timer.h"
#include "framework/node_text.h"
#include "pictures_fixture.h"

namespace ozu {
namespace {

using Builders = test::PictureTest;

// Collects sprite resource names depth first: the node itself, then a clipping node's stencil,
// then the children. Repeated pictures are kept, so a caller can count them as well as look for
// them.
std::vector<std::string> pictureNames(const engine::Node& root) {
    std::vector<std::string> out;
    // The lambda calls itself through this std::function, which it captures by reference; a plain
    // auto lambda could not name itself.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        if (auto* s = dynamic_cast<const engine::Sprite*>(&n)) out.push_back(s->getResourceName());
        // The stencil is fetched through its own getter, and a null one is skipped before the
        // dereference.
        if (auto* c = dynamic_cast<const engine::ClippingNode*>(&n); c && c->getStencil())
            walk(*c->getStencil());
        for (const auto& child : n.getChildren()) walk(*child);
    };
    walk(root);
    return out;
}

bool has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Gathers label texts in tree order, parents before children. Callers compare the whole list, so
// one label too many fails as surely as a wrong text. Unlike pictureNames, this walk does not
// visit stencils.
std::vector<std::string> labels(const engine::Node& root) {
    std::vector<std::string> out;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        if (auto* l = dynamic_cast<const engine::Label*>(&n)) out.push_back(l->getString());
        for (const auto& child : n.getChildren()) walk(*child);
    };
    walk(root);
    return out;
}

TEST_F(Builders, AvatarRowsBadgesAndBars) {
    const PictureSources s = sources();
    // By table id, one star but no star row asked, and no level: neither stars nor badge.
    auto plain = box(0, 0, 100, 100);
    setAvatarBorder({.container = plain, .hero = 10001001, .color = 3, .star = 1, .showStar = false}, s);
    const auto names = pictureNames(*plain);
    // The star value is 1 here, so the absence of the picture shows that showStar decides, not the
    // star count.
    EXPECT_EQ(std::count(names.begin(), names.end(), "images/common/star_small.png"), 0);
    EXPECT_FALSE(has(names, "images/common/icon_level.png"));
    EXPECT_TRUE(has(names, "images/quality/hero_border/avatar_border_3.png"));
    EXPECT_TRUE(has(names, "images/avatars/10001001.png"));

    // HP alone at height 12; with MP beside it, MP at 30.
    std::vector<float> heights;
    // The heights are collected in child order and compared as a whole after the loop, so a
    // missing bar, an extra one or MP added before HP fails.
    auto bars = box(0, 0, 100, 100);
    setAvatarBorder({.container = bars, .hero = 10001001, .hp_percent = 0.5, .mp_percent = 0.25}, s);
    for (const auto& child : bars->getChildren())
        if (auto bar = std::dynamic_pointer_cast<engine::ProgressTimer>(child)) {
            heights.push_back(bar->getPositionY());
            // The bar is 90 wide in a box of 100, measured by its bounding box and therefore after
            // any scaling.
            EXPECT_FLOAT_EQ(bar->getBoundingBox().size.width, 90);
        }
    EXPECT_EQ(heights, (std::vector<float>{12, 30}));
    auto hpOnly = box(0, 0, 100, 100);
    setAvatarBorder({.container = hpOnly, .hero = 10001001, .hp_percent = 0.5}, s);
    for (const auto& child : hpOnly->getChildren())
        if (auto bar = std::dynamic_pointer_cast<engine::ProgressTimer>(child)) {
            EXPECT_FLOAT_EQ(bar->getPositionY(), 12);
            // The parameter is a fraction and the timer counts in percent, so 0.5 must arrive as
            // 50.
            EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
        }
}

TEST_F(Builders, UnknownIdsFallBackToDefaultPictures) {
    const PictureSources s = sources();
    // A hero, a skin and a guild emblem the tables do not know (a newer server may send them).
    auto avatar = box(0, 0, 100, 100);
    setAvatarBorder({.container = avatar, .hero = 99999999}, s);
    EXPECT_TRUE(has(pictureNames(*avatar), DEFAULT_PORTRAIT));
    auto skinned = box(0, 0, 100, 100);
    // The hero id is known in this case; an unknown skin alone is enough to bring the default
    // portrait, not the hero's own picture.
    setAvatarBorder({.container = skinned, .hero = 10001001, .skinId = 12345}, s);
    EXPECT_TRUE(has(pictureNames(*skinned), DEFAULT_PORTRAIT));
    auto team = box(0, 0, 100, 100);
    setTeamBorder(424242, team, s);
    EXPECT_TRUE(has(pictureNames(*team), "images/icon/guild_icon/10001001.png"));
    // An unknown id still yields an icon, while an absent id yields a null node. Callers can
    // therefore tell "no hero" from "a hero without a picture".
    EXPECT_TRUE(setHeroAvatar(99999999, {}, s));
    EXPECT_FALSE(setHeroAvatar(std::nullopt, {}, s));
    EXPECT_TRUE(setPartnerCard({.hero = 99999999, .color = 2, .star = 1}, s));
}

TEST_F(Builders, ItemFramesBadgesAndStars) {
    const PictureSources s = sources();
    // No count badge for one; "2" for two.
    auto one = box(0, 0, 100, 100);
    setItemBorder(one, 20001181, s, {.itemNum = 1});
    EXPECT_TRUE(labels(*one).empty());
    auto two = box(0, 0, 100, 100);
    setItemBorder(two, 20001181, s, {.itemNum = 2});
    EXPECT_EQ(labels(*two), std::vector<std::string>{"2"});
    auto many = box(0, 0, 100, 100);
    setItemBorder(many, 20001181, s, {.itemNum = 150000, .fumoLev = 3});
    // Large counts are shortened to thousands: 150000 / 1000 gives "150K". The exact list also
    // shows that fumoLev adds no label of its own.
    EXPECT_EQ(labels(*many), std::vector<std::string>{"150K"});
    std::vector<float> stars;
    for (const auto& child : many->getChildren())
        if (auto sp = std::dynamic_pointer_cast<engine::Sprite>(child);
            sp && sp->getResourceName() == "images/common/star_small.png")
            stars.push_back(sp->getPositionY());
    // Level 3 gives three small stars stacked upwards in steps of 16: 10, 10 + 16 = 26 and 26 + 16
    // = 42. They must be added from the bottom up, because the list follows child order.
    EXPECT_EQ(stars, (std::vector<float>{10, 26, 42}));
    // A grey quality-5 item takes the gray frame and background.
    auto grey = box(0, 0, 100, 100);
    // The id is the same as above, so the gray pictures can come only from the flag.
    setItemBorder(grey, 20001181, s, {.isGray = true});
    EXPECT_TRUE(has(pictureNames(*grey), "images/quality/border-gray.png"));
    EXPECT_TRUE(has(pictureNames(*grey), "images/quality/bg-border-gray.png"));
    // A recipe takes the recipe frame, background, back plate and mark.
    auto recipe = box(0, 0, 100, 100);
    setItemBorder(recipe, 30001181, s);
    for (const char* name : {"images/quality/ho-border-orange.png", "images/quality/bg-recipe.png",
                             "images/common/bg_lev2.png", "images/common/f-recipe.png"})
        EXPECT_TRUE(has(pictureNames(*recipe), name)) << name;
}

// An item whose picture does not load still shows a tile of its kind and quality, never a blank square.
TEST_F(Builders, AnItemWithoutItsPictureShowsAStandIn) {
    const PictureSources s = sources();
    // Searches by node name, not by picture, and stops at the first match. Renaming the node in
    // the builder would make the first check below fail.
    auto standIn = [](const engine::NodePtr& root) {
        std::function<bool(const engine::Node&)> walk = [&](const engine::Node& n) {
            if (n.getName() == "item_stand_in") return true;
            for (const auto& child : n.getChildren())
                if (walk(*child)) return true;
            return false;
        };
        return walk(*root);
    };
    auto unknown = box(0, 0, 100, 100);
    setItemBorder(unknown, 99999999, s);
    EXPECT_TRUE(standIn(unknown));
    auto known = box(0, 0, 100, 100);
    setItemBorder(known, 20001181, s);
    EXPECT_FALSE(standIn(known));
}

// Maps quality, fragment flag and recipe flag to a frame and a background. No quality and quality
// 0 both give gray, and quality 7 keeps the gray frame but has its own background. Fragments take
// the "ho-" variant of both pictures; a recipe takes the "ho-" frame in its quality colour and a
// background that does not name the colour.
TEST(BorderPictures, SelectorTable) {
    struct Case {
        std::optional<double> color;
        bool fragment, recipe;
        std::string frame, background;
    };
    for (const Case& c :
         {Case{std::nullopt, false, false, "images/quality/border-gray.png",
               "images/quality/bg-border-gray.png"},
          Case{7, false, false, "images/quality/border-gray.png", "images/quality/bg-gold-mail.png"},
          Case{3, false, false, "images/quality/border-blue.png", "images/quality/bg-border-blue.png"},
          Case{6, true, false, "images/quality/ho-border-red.png", "images/quality/ho-bg-border-red.png"},
          Case{2, false, true, "images/quality/ho-border-green.png", "images/quality/bg-recipe.png"},
          Case{0, false, false, "images/quality/border-gray.png", "images/quality/bg-border-gray.png"}}) {
        // Frame and background are compared as one pair, so a row passes only when both names
        // match.
        EXPECT_EQ(borderPictures(c.color, c.fragment, c.recipe), std::make_pair(c.frame, c.background));
    }
}

// Quality arrives as a double, and 3.5 lies inside the range yet gives no effect: the value has to
// be exactly 3, 4 or 5.
TEST_F(Builders, SummonGlowsOnlyForQualitiesThreeToFive) {
    for (double q : {2.0, 6.0, 0.0, 3.5}) EXPECT_FALSE(getItemEffect(*assets_, q)) << q;
    for (double q : {3.0, 4.0, 5.0}) EXPECT_TRUE(getItemEffect(*assets_, q)) << q;
}

TEST_F(Builders, HeroIconStarsComeFromTheMiddle) {
    const PictureSources s = sources();
    // Builds a fresh icon for each star count and writes the numbers of the visible star nodes as
    // a string. With one star only "star3" is shown, hence "3"; with four the result is "1234".
    // All five nodes must exist in the layout even when hidden, since the lookup is dereferenced
    // at once.
    const auto visible = [&](int star) {
        engine::NodePtr icon = setHeroAvatar(10001001, {.star = star}, s);
        std::string shown;
        for (int i = 1; i <= 5; ++i)
            if (engine::findNodeByName(icon, "star" + std::to_string(i))->isVisible())
                shown += std::to_string(i);
        return shown;
    };
    EXPECT_EQ(visible(1), "3");
    EXPECT_EQ(visible(4), "1234");
    // Without a star count or level the two group nodes stay in the tree and are merely hidden, so
    // the lookups still find them.
    engine::NodePtr none = setHeroAvatar(10001001, {}, s);
    EXPECT_FALSE(engine::findNodeByName(none, "star")->isVisible());
    EXPECT_FALSE(engine::findNodeByName(none, "level_node")->isVisible());
}

TEST_F(Builders, PlayerAvatarDefaultsAndScale) {
    const PictureSources s = sources();
    // Id 0 counts as no avatar and takes the default portrait; an absent frame takes the default
    // frame. The null container shows that the node can be built without a parent.
    engine::NodePtr plain = setPlayerAvatar(0, std::nullopt, std::nullopt, nullptr, s);
    const auto names = pictureNames(*plain);
    EXPECT_TRUE(has(names, "images/avatars/10001018.png"));
    EXPECT_TRUE(has(names, "images/frame/frame_lize.png"));
    // A scale that is given wins over fitting: the box is the same 55 by 55 as below, where the
    // scale comes out as 0.5.
    engine::NodePtr both = setPlayerAvatar(10001002, 80010001, 0.8f, box(0, 0, 55, 55), s);
    EXPECT_FLOAT_EQ(both->getScale(), 0.8f);
    // With no scale given the avatar is fitted to its box. A scale of 0.5 in a box of 55
    // corresponds to an unscaled side of 110, and the position is the middle of the box, 55 / 2 =
    // 27.5.
    engine::NodePtr fitted = setPlayerAvatar(std::nullopt, std::nullopt, std::nullopt, box(0, 0, 55, 55), s);
    EXPECT_FLOAT_EQ(fitted->getScale(), 0.5f);
    EXPECT_EQ(fitted->getPosition(), (engine::Vec2{27.5f, 27.5f}));
}

TEST_F(Builders, HeroCardStarsAndExperience) {
    const PictureSources s = sources();
    engine::NodePtr card = setPartnerCard({.hero = 10001001, .color = 4, .star = 3}, s);
    // Hidden stars are left out, so the list checks both how many stars show and where. The 25 is
    // subtracted from each raw position: 50, 75 and 100 become 25, 50 and 75.
    std::vector<float> xs;
    for (int i = 1; i <= 5; ++i) {
        engine::NodePtr star = engine::findNodeByName(card, "star_" + std::to_string(i));
        if (star->isVisible()) xs.push_back(star->getPositionX() - 25);
    }
    EXPECT_EQ(xs, (std::vector<float>{25, 50, 75}));
    EXPECT_EQ(card->getContentSize(), (engine::Size{150, 200}));
    EXPECT_TRUE(engine::findNodeByName(card, "click_node"));

    const PartnerExpTable& exp = *test::PictureTables::shipped().tables.partnerExp;
    // Exactly the total of the level below: an empty bar and "0/need".
    Hero fresh =
        hero({{"table_id", 10001001}, {"star", 3}, {"color", 4}, {"lev", 12}, {"exp", exp.LevUpExp(12)}});
    // Experience is stored as a running total, so progress within a level is the total minus
    // LevUpExp(level). Here that difference is 0, measured against the need exp(12).
    const auto [emptyPercent, emptyText] = heroExpProgress(fresh, s);
    EXPECT_FLOAT_EQ(emptyPercent, 0);
    EXPECT_EQ(emptyText, "0/" + numberText(exp.exp(12)));
    // A level that needs nothing is full, never NaN.
    int top = 1;
    while (exp.exp(top) > 0) ++top;
    // The loop above stops at the first level whose need is not positive. Dividing by that need
    // would give 0 / 0, which is why the builder has to treat this level separately.
    Hero maxed =
        hero({{"table_id", 10001001}, {"star", 3}, {"color", 4}, {"lev", top}, {"exp", exp.LevUpExp(top)}});
    EXPECT_FLOAT_EQ(heroExpProgress(maxed, s).first, 100);
    // The hero field takes a Hero pointer as well as a table id; level and experience can only
    // come from the former.
    engine::NodePtr shown = setPartnerCard({.hero = &maxed, .isShowLevel = true, .isShowExp = true}, s);
    auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(engine::findNodeByName(shown, "progress_bar"));
    // The cast gives null when the node is absent or of another type, and the ASSERT ends the test
    // before the dereference below.
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_TRUE(engine::findNodeByName(shown, "icon_level")->isVisible());
}

TEST_F(Builders, CampaignStarsAndCurrencies) {
    auto row = box(0, 0, 0, 0);
    addCampaignStar(row, 3, *assets_);
    std::vector<float> xs;
    // The cast is unchecked, so it relies on addCampaignStar adding nothing but sprites to the
    // row.
    for (const auto& child : row->getChildren())
        if (std::static_pointer_cast<engine::Sprite>(child)->getResourceName() == "images/star.png")
            xs.push_back(child->getPositionX());
    // Three stars start at 4 and are 30 apart: 4, 34, 64. The row begins with size 0 by 0, so the
    // 100 by 32 below is set by the builder.
    EXPECT_EQ(xs, (std::vector<float>{4, 34, 64}));
    EXPECT_EQ(row->getContentSize(), (engine::Size{100, 32}));
    // Answers for one field name only. Reading 42 for ARENA thus proves that this currency is
    // looked up as "arena_coin".
    const auto field = [](std::string_view name) -> std::optional<double> {
        return name == "arena_coin" ? std::optional<double>(42) : std::nullopt;
    };
    EXPECT_EQ(getCurrenyCoin(currencyType::ARENA, field), 42);
    // A currency the function does not map gives no value, which stays distinct from a balance of
    // 0.
    EXPECT_EQ(getCurrenyCoin(static_cast<currencyType>(8), field), std::nullopt);
    EXPECT_EQ(getCurrenyCoinPicPath(currencyType::TEAM_DUNGEON), "images/icon/eco/team_dungeon_coin_4.png");
}

// Vertices are numbered from 1 and run counterclockwise from 120 degrees in steps of 60. At value
// 100 the radius is 110 around (120, 120): vertex 1 is at x = 120 - 55 = 65, and vertex 2, at 180
// degrees, is at (10, 120).
TEST_F(Builders, PolygonVerticesAndLimits) {
    PolygonParams p;
    p.values = {100, 100, 100, 100, 100, 100};
    for (std::size_t k = 1; k <= 6; ++k) {
        const engine::Vec2 v = polygonVertex(p, k);
        const double angle = 2 * std::numbers::pi / 3 + static_cast<double>(k - 1) * std::numbers::pi / 3;
        EXPECT_NEAR(v.x, 120 + 110 * std::cos(angle), 1e-3) << k;
        EXPECT_NEAR(v.y, 120 + 110 * std::sin(angle), 1e-3) << k;
    }
    auto container = box(0, 0, 240, 240);
    // Two values cannot span an area, so nothing is added. The count of 1 further down depends on
    // this, because the same container is used again.
    drawColorPentagon(container, {.values = {50, 60}});
    EXPECT_TRUE(container->getChildren().empty());
    // More than six values draw six vertices, placed as for six.
    drawColorPentagon(container, {.values = {100, 100, 100, 100, 100, 100, 100, 100}});
    ASSERT_EQ(container->getChildren().size(), 1u);
    PolygonParams seven;
    seven.values = {100, 100, 100, 100, 100, 100, 100};
    // If the seventh value counted, the step would shrink to 360 / 7 degrees and vertex 2 would
    // move away from (10, 120).
    EXPECT_EQ(polygonVertex(seven, 2), polygonVertex(p, 2));
}

}  // namespace
}  // namespace ozu
