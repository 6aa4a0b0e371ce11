/*
 * Builds the node trees and lookups behind player avatars, hero icons and cards, name lines,
 * currency and skill pictures, campaign stars and the attribute polygon. The small helpers at the
 * top turn ids into picture paths or names and give an empty string when their table is absent;
 * the layout-based builders then find children by name, skip those the layout lacks and attach
 * sprites fitted to the wanted size. setPartnerCard takes its bar from heroExpProgress,
 * getCurrenyCoin goes through currencyField, and drawColorPentagon prepares colours for
 * drawCyclicPolygonWithColor, which places its points with polygonVertex. Nothing is kept between
 * calls here, apart from the touch listener that setHeroAvatar registers with the dispatcher.
 */
#include "app/pictures/hero_cards.h"

#include <cmath>
#include <numbers>

#include "app/core/color.h"
#include "app/core/enum_tables.h"
#include "app/core/font_type.h"
#include "app/model/hero.h"
#include "app/pictures/borders.h"
#include "app/tables/avatar_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/shader_sprites.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

// A null root gives null, so a lookup under an optional node needs no check of its own. The
// builders test the result before use, directly or through a cast that also yields null.
engine::NodePtr child(const engine::NodePtr& root, std::string_view name) {
    return root ? engine::findNodeByName(root, name) : nullptr;
}

// An id whose row has no icon path is treated like a missing id or 0 and falls back to
// DEFAULT_AVATAR_ID. Without the table the path is empty. Avatars and frames share this lookup,
// each with its own rows.
std::string avatarPath(const AvatarRows* rows, std::optional<std::int64_t> id) {
    if (!rows) return {};
    if (id && *id != 0 && !rows->iconPath(*id).empty()) return rows->iconPath(*id);
    return rows->iconPath(DEFAULT_AVATAR_ID);
}

engine::Color4B rgba(const Rgba& c) {
    return {c.r, c.g, c.b, c.a};
}

std::string heroName(const PictureSources& sources, int tableId) {
    return sources.tables.hero ? sources.tables.hero->name(tableId) : std::string();
}

// Picks one of a model's two pictures: models->card when card is true, models->draw otherwise. The
// hasID check comes first, so neither is asked for a model the table lacks; the path is then
// empty.
std::string modelPath(const PictureSources& sources, std::optional<int> model, bool card) {
    const ModelTable* models = sources.tables.model.get();
    if (!model || !models || !models->hasID(*model)) return {};
    return card ? models->card(*model) : models->draw(*model);
}

}  // namespace

// Returns the node even when a container is given, in which case it is already a child of that
// container. The picture and the frame are looked up separately, so one can fall back to its
// default row while the other does not.
engine::NodePtr setPlayerAvatar(std::optional<std::int64_t> avatarId, std::optional<std::int64_t> frameId,
                                std::optional<float> scale, const engine::NodePtr& container,
                                const PictureSources& sources) {
    AssetLoader& assets = sources.assets;
    engine::NodePtr node = assets.loadNodeFromJson("windows/common/player_avatar.csb");
    // A bare node stands in for a layout that failed to load, so the sizing and parenting below
    // still work and the caller gets a node without picture or frame.
    if (!node) node = engine::Node::create();
    const float s = scale.value_or(1);
    engine::NodePtr avatar = child(node, "avatar");
    engine::NodePtr frameNode = child(node, "frame");
    if (avatar) {
        auto clip = engine::ClippingNode::create(assets.loadSprite(std::string(SQUARE_MASK)));
        clip->setAlphaThreshold(0);
        clip->getStencil()->setPosition(0, 0);
        avatar->setContentSize({100 * s, 100 * s});
        engine::SpritePtr picture = assets.loadSprite(avatarPath(sources.tables.avatar.get(), avatarId));
        picture->setPosition(0, 0);
        clip->addChild(picture);
        avatar->addChild(clip);
    }
    if (frameNode) {
        engine::SpritePtr frame = assets.loadSprite(avatarPath(sources.tables.avatarFrame.get(), frameId));
        frame->setAnchorPoint({0.5f, 0.5f});
        frame->setPosition(0, 0);
        frameNode->addChild(frame);
    }
    if (container) {
        const engine::Size box = container->getContentSize();
        // Only the container's width sets the scale, with 110 as the width that gives scale 1: a
        // container 55 wide gives 0.5, whatever its height.
        node->setScale(box.width / 110);
        if (avatar) avatar->setContentSize(box);
        node->setPosition(box.width / 2, box.height / 2);
        container->addChild(node);
    }
    // Runs last on purpose of order: an explicit scale replaces the one fitted to the container,
    // while the centred position stays.
    if (scale) node->setScale(*scale);
    return node;
}

// Returns null without a hero id or when the layout does not load, so callers must check the
// result. The remaining parts are optional: a child the layout lacks is left out and the rest is
// still built.
engine::NodePtr setHeroAvatar(std::optional<int> heroID, const HeroAvatarParams& p,
                              const PictureSources& sources) {
    if (!heroID) return nullptr;
    AssetLoader& assets = sources.assets;
    engine::NodePtr node = assets.loadNodeFromJson("windows/common/hero_icon.csb");
    if (!node) return nullptr;
    std::optional<int> model = sources.tables.hero ? sources.tables.hero->modelID(*heroID) : std::nullopt;
    // The path stays empty when the hero has no model or the model table does not know it; the
    // portrait check further down then decides whether the default picture is needed.
    const std::string path = [&] {
        const ModelTable* models = sources.tables.model.get();
        return model && models && models->hasID(*model) ? models->avatars(*model) : std::string();
    }();
    engine::SpritePtr portrait =
        p.isGray ? engine::SpritePtr(GrayedSprite::create(assets, path)) : assets.loadSprite(path);
    // A placeholder or a picture of no width is swapped for DEFAULT_PORTRAIT. The gray choice is
    // made again here, because the replacement is a new sprite and would otherwise show in colour.
    if (portrait->isPlaceholder() || portrait->getContentSize().width <= 0)
        portrait = p.isGray ? engine::SpritePtr(GrayedSprite::create(assets, std::string(DEFAULT_PORTRAIT)))
                            : assets.loadSprite(std::string(DEFAULT_PORTRAIT));
    portrait->setAnchorPoint({0, 0});
    portrait->setPosition(0, 0);
    if (engine::NodePtr avatar = child(node, "avatar")) avatar->addChild(portrait);
    // The scale is the wanted size over the picture's own, per axis, so the proportions may
    // change: width 104 with a picture 130 wide gives 0.8. The guards avoid dividing by zero for a
    // picture without a size.
    if (engine::NodePtr holder = child(node, "avatar_node")) {
        const engine::Size ps = portrait->getContentSize();
        if (ps.width > 0) holder->setScaleX(p.width / ps.width);
        if (ps.height > 0) holder->setScaleY(p.height / ps.height);
    }
    if (engine::NodePtr stars = child(node, "star")) {
        if (!p.star) {
            stars->setVisible(false);
        } else {
            // Stars appear in this order rather than by number: a count of 2 shows star3 and star2
            // and hides the other three. A count of 0 hides all five, while no count at all hides
            // the whole row.
            static constexpr const char* ORDER[] = {"star3", "star2", "star4", "star1", "star5"};
            for (int i = 0; i < 5; ++i)
                if (engine::NodePtr s = child(stars, ORDER[i])) s->setVisible(i < *p.star);
        }
    }
    if (engine::NodePtr levelNode = child(node, "level_node")) {
        if (!p.level) {
            levelNode->setVisible(false);
        } else if (auto text = std::dynamic_pointer_cast<engine::Label>(child(levelNode, "level"))) {
            setStringByType(*text, std::to_string(*p.level), static_cast<int>(fontType::TEXT));
        }
    }
    if (engine::NodePtr frameNode = child(node, "frame")) {
        engine::SpritePtr border = getAvatarBorder2(assets, p.color);
        border->setAnchorPoint({0, 0});
        border->setPosition(0, 0);
        frameNode->addChild(border);
        const engine::Size bs = border->getContentSize();
        // The frame is fitted to 4 units more than the portrait on each axis, so it reaches past
        // the picture's edge: a 104 wide icon gets a 108 wide frame.
        if (bs.width > 0) frameNode->setScaleX((p.width + 4) / bs.width);
        if (bs.height > 0) frameNode->setScaleY((p.height + 4) / bs.height);
    }
    if (engine::NodePtr touch = child(node, "touch_node")) {
        touch->setContentSize({p.width + 3, p.height + 3});
        touch->setPosition(0, 0);
        // Without a callback no listener is registered, and the touch node is merely sized.
        if (p.callback) {
            auto listener = std::make_shared<engine::TouchListener>();
            listener->swallowTouches = true;
            // The handlers hold a plain pointer, which does not keep the node alive. They may
            // therefore run only while the touch node exists.
            engine::Node* target = touch.get();
            // Copied because the handlers outlive this call and must not refer back to p, which
            // belongs to the caller.
            auto cb = p.callback;
            // Returns true whatever the callback does, since the callback has no result with which
            // to refuse a touch.
            listener->onBegan = [target, cb](const engine::Touch&) {
                cb(*target, engine::TouchPhase::BEGAN);
                return true;
            };
            listener->onMoved = [target, cb](const engine::Touch&) {
                cb(*target, engine::TouchPhase::MOVED);
            };
            listener->onEnded = [target, cb](const engine::Touch&) {
                cb(*target, engine::TouchPhase::ENDED);
            };
            listener->onCancelled = [target, cb](const engine::Touch&) {
                cb(*target, engine::TouchPhase::CANCELLED);
            };
            engine::Director::getInstance().getTouchDispatcher().addListener(touch, listener);
        }
    }
    return node;
}

// The hero's experience is a running total, so the amount LevUpExp gives for the level is taken
// off first. With a total of 250, LevUpExp 200 and 100 needed, the result is 50 percent and the
// numbers 50 and 100. Without the table nothing is subtracted and the needed amount is 0, which
// gives a full bar.
std::pair<float, std::string> heroExpProgress(const Hero& hero, const PictureSources& sources) {
    const PartnerExpTable* table = sources.tables.partnerExp.get();
    const auto level = static_cast<std::int64_t>(hero.getLevel());
    const double gained = static_cast<double>(hero.getExp()) - (table ? table->LevUpExp(level) : 0);
    const double needed = table ? table->exp(level) : 0;
    // A level that asks for nothing (the last one) is full, not a division by zero.
    const float percent = needed > 0 ? static_cast<float>(100 * gained / needed) : 100.0f;
    return {percent, numberText(gained) + "/" + numberText(needed)};
}

// Returns null for a null record or a layout that does not load. A quality or star count in the
// parameters wins over the record's own; a table id has no record to fall back on, so its stars
// default to none and its level and experience stay hidden.
engine::NodePtr setPartnerCard(const PartnerCardParams& p, const PictureSources& sources) {
    AssetLoader& assets = sources.assets;
    const Hero* record = nullptr;
    std::string drawing, name;
    std::optional<double> quality = p.color;
    std::optional<int> stars = p.star;
    // The two kinds of hero use different pictures: a table id shows the model's draw picture, a
    // record its card picture. A record also picks its model through heroModel instead of straight
    // from the hero table.
    if (const auto* id = std::get_if<int>(&p.hero)) {
        std::optional<int> model = sources.tables.hero ? sources.tables.hero->modelID(*id) : std::nullopt;
        drawing = modelPath(sources, model, false);
        name = heroName(sources, *id);
    } else {
        record = std::get<const Hero*>(p.hero);
        if (!record) return nullptr;
        drawing = modelPath(sources, heroModel(*record, sources), true);
        name = heroName(sources, static_cast<int>(record->getTableID()));
        if (!quality) quality = record->getColor();
        if (!stars) stars = record->getStar();
    }
    engine::NodePtr root = assets.loadNodeFromJson("windows/common/hero_card.csb");
    if (!root) return nullptr;
    root->setName("layout");
    engine::NodePtr container = child(root, "container");
    const engine::Size cs = container ? container->getContentSize() : engine::Size{};
    const float width = p.width.value_or(cs.width);
    const float height = p.height.value_or(cs.height);
    // The whole layout is scaled to the requested size, so everything placed inside it below is
    // measured against the layout's size cs, not width and height. With a layout 200 wide and a
    // request for 100, the root scales by 0.5 and the border still stretches to 200; using 100
    // there would shrink it twice.
    if (cs.width > 0 && cs.height > 0 && (width != cs.width || height != cs.height)) {
        root->setScaleX(width / cs.width);
        root->setScaleY(height / cs.height);
    }
    if (engine::NodePtr borderNode = child(root, "border")) {
        engine::SpritePtr border = getCardBorder(assets, quality);
        const engine::Size bs = border->getContentSize();
        if (bs.width > 0) border->setScaleX(cs.width / bs.width);
        if (bs.height > 0) border->setScaleY(cs.height / bs.height);
        const engine::Size in = borderNode->getContentSize();
        border->setAnchorPoint({0.5f, 0.5f});
        border->setPosition(in.width / 2, in.height / 2);
        borderNode->addChild(border);
    }
    if (auto text = std::dynamic_pointer_cast<engine::Label>(child(root, "name_text"))) text->setString(name);
    if (engine::NodePtr cardNode = child(root, "card")) {
        engine::SpritePtr picture = assets.loadSprite(drawing);
        const engine::Size ds = picture->getContentSize();
        // The drawing is fitted to 5 units less than the card on each axis, which leaves a margin
        // of 2.5 on each side around its centre for the border.
        if (ds.width > 0) picture->setScaleX((cs.width - 5) / ds.width);
        if (ds.height > 0) picture->setScaleY((cs.height - 5) / ds.height);
        const engine::Size in = cardNode->getContentSize();
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(in.width / 2, in.height / 2);
        cardNode->addChild(picture);
    }
    // No star count means 0, which hides all the stars.
    const int n = stars.value_or(0);
    for (int i = 1; i <= 5; ++i) {
        engine::NodePtr star = child(root, "star_" + std::to_string(i));
        if (!star) continue;
        star->setVisible(i <= n);
        // Adds to the position from the layout: 25 units per star, plus half a step for each
        // missing star, which keeps the visible row centred. Five stars are offset by 0, 25, 50,
        // 75 and 100, three stars by 25, 50 and 75; the middle is 50 both times.
        star->setPositionX(star->getPositionX() + 12.5f * static_cast<float>(5 - n) +
                           25.0f * static_cast<float>(i - 1));
    }
    if (engine::NodePtr progress = child(root, "progress_node")) {
        // The visibility is set in both cases, so the result does not depend on how the layout was
        // saved. The record test also guards the dereference below.
        progress->setVisible(p.isShowExp && record);
        if (p.isShowExp && record) {
            const auto [percent, text] = heroExpProgress(*record, sources);
            if (auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(child(progress, "progress_bar")))
                bar->setPercent(percent);
            if (auto num = std::dynamic_pointer_cast<engine::Label>(child(progress, "exp_num")))
                setStringByType(*num, text, static_cast<int>(fontType::TEXT));
        }
    }
    if (engine::NodePtr icon = child(root, "icon_level")) {
        icon->setVisible(p.isShowLevel && record);
        if (p.isShowLevel && record)
            if (auto level = std::dynamic_pointer_cast<engine::Label>(child(icon, "level")))
                setStringByType(*level, std::to_string(record->getLevel()), static_cast<int>(fontType::TEXT));
    }
    // The scaled layout goes inside an unscaled node that reports the final size, so callers can
    // place the card by its content size without knowing about the root's scale.
    auto node = engine::Node::create();
    node->setContentSize({width, height});
    node->setAnchorPoint({0.5f, 0.5f});
    node->addChild(root);
    // A sibling of the layout rather than its child, so the root's scale does not apply and its
    // size is the final one. Centred with a centre anchor, it covers the card exactly. Callers
    // find it by its name.
    auto click = engine::Node::create();
    click->setName("click_node");
    click->setContentSize({width, height});
    click->setAnchorPoint({0.5f, 0.5f});
    click->setPosition(width / 2, height / 2);
    node->addChild(click);
    return node;
}

// A table id carries no quality, so its grade is that of quality 1. A null record is not rejected:
// it keeps table id 0 and quality 1. Each call adds another line to the container and does not
// remove an earlier one.
void setNameLabel(const engine::NodePtr& container, std::variant<int, const Hero*> hero, bool isOutLine,
                  const PictureSources& sources) {
    if (!container) return;
    int tableId = 0;
    double quality = 1;
    if (const auto* id = std::get_if<int>(&hero)) {
        tableId = *id;
    } else if (const Hero* record = std::get<const Hero*>(hero)) {
        tableId = static_cast<int>(record->getTableID());
        quality = record->getColor();
    }
    LabelOptions o;
    o.text = heroName(sources, tableId);
    o.color = rgba(color::YELLOW);
    engine::LabelPtr name = sources.assets.loadLabel(o);
    name->setAnchorPoint({0, 0});
    if (isOutLine) {
        name->enableOutline({0, 0, 0, 255}, 1);
    } else {
        name->enableShadow();
    }
    // The fraction is dropped, so a quality of 3.9 is graded as 3. A grade without a letter gives
    // an empty label, and one without a colour is drawn in white.
    const int grade = static_cast<int>(quality);
    LabelOptions g;
    g.text = std::string(color2Level(grade).value_or(""));
    const Rgb shade = color::heroQuality(grade).value_or(Rgb{255, 255, 255});
    g.color = engine::Color4B{static_cast<std::uint8_t>(shade.r), static_cast<std::uint8_t>(shade.g),
                              static_cast<std::uint8_t>(shade.b), 255};
    engine::LabelPtr gradeLabel = sources.assets.loadLabel(g);
    gradeLabel->setAnchorPoint({0, 0});
    gradeLabel->enableOutline({0, 0, 0, 255}, 1);
    // Both widths are read after the texts are set, since they depend on the hero's name and
    // grade.
    const float nw = name->getContentSize().width;
    const float gw = gradeLabel->getContentSize().width;
    gradeLabel->setPosition(nw + 5, 0);
    auto line = engine::Node::create();
    line->addChild(name);
    line->addChild(gradeLabel);
    // Centres the name, the gap of 5 and the grade as one block. In a container 200 wide with a
    // name of 80 and a grade of 15, the line starts at (200 - 80 - 15 - 5) / 2 = 50. A line wider
    // than the container starts at a negative x and sticks out equally on both sides.
    line->setPosition((container->getContentSize().width - nw - gw - 5) / 2, 0);
    container->addChild(line);
}

// Hero 12 with skill 3 asks for "12_skill3.png", with "default_skill3.png" as the second choice.
// The default depends on the skill number alone, so heroes share it.
engine::SpritePtr loadSkillIconSprite(AssetLoader& assets, int heroId, int skill) {
    return assets.loadSpriteDefault(
        "images/icon/skills/" + std::to_string(heroId) + "_skill" + std::to_string(skill) + ".png",
        "images/icon/skills/default_skill" + std::to_string(skill) + ".png");
}

// The names are the keys that getCurrenyCoin hands to the player's field reader, so they must
// match what that reader knows. The views point at string literals and stay valid after the call.
std::optional<std::string_view> currencyField(currencyType type) {
    switch (type) {
        case currencyType::MANA:
            return "mana";
        case currencyType::CRYSTAL:
            return "crystal";
        case currencyType::ARENA:
            return "arena_coin";
        case currencyType::MARCH_COIN:
            return "march_coin";
        case currencyType::TOP_COIN:
            return "top_coin";
        case currencyType::GUILD_COIN:
            return "guild_coin";
        case currencyType::WORLD_BOSS:
            return "world_boss_coin";
        case currencyType::TEAM_DUNGEON:
            return "team_dungeon_coin";
    }
    // Reached by a value outside the cases above, such as a number cast to currencyType. With no
    // default label, a compiler can still warn when a new enumerator lacks a case.
    return std::nullopt;
}

// The paths are written out here and not taken from currency_icons.h, so a change to the constants
// there does not reach this switch. A new currency needs a case here as well as in currencyField.
std::optional<std::string_view> getCurrenyCoinPicPath(currencyType type) {
    switch (type) {
        case currencyType::MANA:
            return "images/icon/eco/bullet_big.png";
        case currencyType::CRYSTAL:
            return "images/icon/eco/coin_top.png";
        case currencyType::ARENA:
            return "images/icon/eco/mili_img.png";
        case currencyType::MARCH_COIN:
            return "images/icon/eco/badge_img.png";
        case currencyType::TOP_COIN:
            return "images/icon/eco/top_coin_4.png";
        case currencyType::GUILD_COIN:
            return "images/icon/eco/guild_coin_4.png";
        case currencyType::WORLD_BOSS:
            return "images/icon/eco/boss_coin_4.png";
        case currencyType::TEAM_DUNGEON:
            return "images/icon/eco/team_dungeon_coin_4.png";
    }
    return std::nullopt;
}

// An unknown currency, an empty reader and a field the reader has no value for all give nothing,
// so the caller cannot tell them apart. An amount of 0 is still a value.
std::optional<double> getCurrenyCoin(
    currencyType type, const std::function<std::optional<double>(std::string_view)>& playerField) {
    const auto field = currencyField(type);
    if (!field || !playerField) return std::nullopt;
    return playerField(*field);
}

// Resizes the container to the background picture, so any layout that relies on the container's
// size must run afterwards. Children already present stay, so a second call stacks a new
// background and stars over the first. A count of 0 or less leaves just the background.
void addCampaignStar(const engine::NodePtr& container, int star, AssetLoader& assets) {
    if (!container) return;
    engine::SpritePtr bg = assets.loadSprite(std::string("images/star_bg.png"));
    bg->setAnchorPoint({0, 0});
    bg->setPosition(0, 0);
    container->addChild(bg);
    container->setContentSize(bg->getContentSize());
    for (int i = 1; i <= star; ++i) {
        engine::SpritePtr s = assets.loadSprite(std::string("images/star.png"));
        s->setAnchorPoint({0, 0});
        // Stars stand 30 apart from a left margin of 4: x is 4, 34 and 64 for three stars. The
        // count is not capped, so the caller keeps it within what the background can hold.
        s->setPosition(30.0f * static_cast<float>(i - 1) + 4, 5);
        container->addChild(s);
    }
}

// k counts from 1 and must not exceed the number of values or 6, whichever is less; 0 would wrap
// around in k - 1 and read outside the list.
engine::Vec2 polygonVertex(const PolygonParams& p, std::size_t k) {
    const std::size_t n = std::min<std::size_t>(p.values.size(), 6);
    // The first vertex stands at 120 degrees and the others follow counter-clockwise in equal
    // steps, with y pointing up. With five values the step is 72 degrees, so the second vertex is
    // at 192.
    const double angle = 2 * std::numbers::pi / 3 + static_cast<double>(k - 1) * 2 * std::numbers::pi / n;
    const double limit = p.valueLimit > 0 ? p.valueLimit : 100;
    // The value sets the distance from the centre as a share of the radius. With value 50, limit
    // 100 and radius 110 the distance is 55, so vertex 1 around (120, 120) lands near (92.5,
    // 167.6). Nothing is clamped here: a value above the limit goes past the radius.
    const double distance = p.values[k - 1] * p.radius / limit;
    return {p.center.x + static_cast<float>(distance * std::cos(angle)),
            p.center.y + static_cast<float>(distance * std::sin(angle))};
}

void drawCyclicPolygonWithColor(const engine::NodePtr& container, const PolygonParams& p) {
    if (!container) return;
    // Clearing comes before the count check, so a redraw replaces the old shape and too few values
    // leave the container empty. This removes every child, so the container should hold nothing
    // but the polygon.
    container->removeAllChildren();
    const std::size_t n = std::min<std::size_t>(p.values.size(), 6);
    if (n < 3) return;
    auto shape = engine::DrawNode::create();
    std::vector<engine::Vec2> points;
    for (std::size_t k = 1; k <= n; ++k) points.push_back(polygonVertex(p, k));
    // A vertex without a colour of its own takes the centre colour, so the colour list may be
    // shorter than the values.
    const auto colorOf = [&](std::size_t i) { return i < p.colors.size() ? p.colors[i] : p.centerColor; };
    // A fan from the centre, so the centre colour blends out to each vertex's.
    for (std::size_t i = 0; i < n; ++i) {
        // Wraps the last vertex back to the first to close the shape: with five points the last
        // triangle uses points 4 and 0. The outline below closes the same way.
        const std::size_t j = (i + 1) % n;
        shape->drawPolygon({p.center, points[i], points[j]}, {p.centerColor, colorOf(i), colorOf(j)});
    }
    const engine::Color4B edge{255, 247, 206, 255};
    for (std::size_t i = 0; i < n; ++i) shape->drawSegment(points[i], points[(i + 1) % n], 1, edge);
    container->addChild(shape);
}

// Each vertex's colour fades from the centre gray towards a fixed hue as its value grows. The
// value limit stays at the PolygonParams default of 100, which matches the scale used for the
// fade.
void drawColorPentagon(const engine::NodePtr& container, const PentagonParams& p) {
    static constexpr engine::Color4B FIXED[] = {{209, 47, 20, 255}, {209, 13, 208, 255},
                                                {13, 66, 208, 255}, {14, 202, 210, 255},
                                                {24, 208, 14, 255}, {209, 209, 13, 255}};
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(p.alpha, 0.0f, 1.0f) * 255));
    PolygonParams polygon;
    polygon.center = p.center;
    polygon.radius = p.radius;
    polygon.centerColor = {220, 220, 220, alpha};
    const std::size_t n = std::min<std::size_t>(p.values.size(), 6);
    for (std::size_t i = 0; i < n; ++i) {
        // Bounded to 0 to 1 so that the mixed channels stay within a byte. At value 50 the first
        // hue's red becomes 209 * 0.5 + 220 * 0.5 = 214.5, rounded to 215. The value passed on for
        // the vertex's distance is the original one, not this bounded share.
        const double t = std::clamp(p.values[i], 0.0, 100.0) / 100;
        const auto mix = [t](std::uint8_t fixed, std::uint8_t centre) {
            return static_cast<std::uint8_t>(std::lround(fixed * t + centre * (1 - t)));
        };
        polygon.values.push_back(p.values[i]);
        polygon.colors.push_back({mix(FIXED[i].r, 220), mix(FIXED[i].g, 220), mix(FIXED[i].b, 220), alpha});
    }
    drawCyclicPolygonWithColor(container, polygon);
}

}  // namespace ozu
