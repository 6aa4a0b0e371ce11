/*
 * Builds hero avatars, team emblems and item icons from layered sprites. An id or record is turned
 * into a picture name and a quality through the tables, then the layers are placed by z order:
 * clipped picture, frame, then marks, bars or badges. The setters fill a container from the caller
 * and take their measures from its content size, so it must be sized before the call. They remove
 * nothing from it, so a second call on the same container adds a second set of layers.
 */
#include "app/pictures/borders.h"

#include <algorithm>
#include <cmath>

#include "app/core/enum_tables.h"
#include "app/core/enum_value.h"
#include "app/core/enums/item_enums.h"
#include "app/core/enums/item_type.h"
#include "app/core/font_type.h"
#include "app/core/number_helpers.h"
#include "app/model/hero.h"
#include "app/pictures/hero_look.h"
#include "app/pictures/item_stand_in.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/model_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/shader_sprites.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/progress_timer.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

constexpr const char* STAR = "images/common/star_small.png";
constexpr const char* LEVEL_BADGE = "images/common/icon_level.png";
constexpr const char* BAR_BG = "images/common/progress_bg.png";
constexpr const char* HP_BAR = "images/common/progress_4.png";
constexpr const char* MP_BAR = "images/common/progress_2.png";
constexpr const char* GUILD_DEFAULT = "images/icon/guild_icon/10001001.png";
constexpr const char* GUILD_FRAME = "images/frame/guild_frame.png";
constexpr const char* BACK_PLATE = "images/common/bg_lev2.png";
constexpr const char* DIGIT_BG = "images/common/digit_bg.png";
constexpr const char* FUMO_STRIP = "windows/main_building/fumo_window/star_bg.png";

// Null is allowed, since pictureOr passes it for an empty name. A sprite without area counts as
// not loaded.
bool loaded(const engine::SpritePtr& s) {
    if (!s || s->isPlaceholder()) return false;
    const engine::Size size = s->getContentSize();
    return size.width > 0 && size.height > 0;
}

engine::SpritePtr picture(AssetLoader& assets, const std::string& name, bool gray) {
    if (gray) return GrayedSprite::create(assets, name);
    return assets.loadSprite(name);
}

// The picture, or the default one in its place when it does not load.
engine::SpritePtr pictureOr(AssetLoader& assets, const std::string& name, const std::string& fallback,
                            bool gray) {
    // An empty name skips the load and goes straight to the fallback. The fallback is returned
    // without a test of its own.
    engine::SpritePtr s = name.empty() ? nullptr : picture(assets, name, gray);
    if (loaded(s)) return s;
    return picture(assets, fallback, gray);
}

// The size is that of the parent's space, so the node must be added to a parent that uses the same
// coordinates as the box.
void centre(const engine::NodePtr& node, engine::Size in) {
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(in.width / 2, in.height / 2);
}

// Uniformly to the width; a picture of no size keeps its scale.
void scaleToWidth(const engine::NodePtr& node, float width) {
    const float w = node->getContentSize().width;
    if (w > 0) node->setScale(width / w);
}

void scaleToHeight(const engine::NodePtr& node, float height) {
    const float h = node->getContentSize().height;
    if (h > 0) node->setScale(height / h);
}

// Stretches each axis on its own, so the picture's proportions may change, unlike with the two
// functions above. An axis of zero length keeps its scale.
void fill(const engine::NodePtr& node, engine::Size in) {
    const engine::Size s = node->getContentSize();
    if (s.width > 0) node->setScaleX(in.width / s.width);
    if (s.height > 0) node->setScaleY(in.height / s.height);
}

// Answers an empty name when there is no model, no table or no such row, which makes pictureOr
// take the default portrait.
std::string modelPicture(const PictureSources& sources, std::optional<int> model) {
    if (!model || !sources.tables.model || !sources.tables.model->hasID(*model)) return {};
    return sources.tables.model->avatars(*model);
}

// With no percent this is the plain backing strip, otherwise a progress bar. The value is a
// fraction: 0.75 fills 75 percent. Both start at x 5, so a width of box minus 10 leaves 5 free at
// either end.
engine::NodePtr makeBar(AssetLoader& assets, const char* image, float width, float height, float y,
                        std::optional<float> percent) {
    engine::SpritePtr sprite = assets.loadSprite(std::string(image));
    const engine::Size s = sprite->getContentSize();
    if (!percent) {
        sprite->setAnchorPoint({0, 0.5f});
        sprite->setPosition(5, y);
        if (s.width > 0) sprite->setScaleX(width / s.width);
        if (s.height > 0) sprite->setScaleY(height / s.height);
        return sprite;
    }
    auto bar = engine::ProgressTimer::create(sprite);
    // The midpoint on the left edge and a change rate on x alone make the bar grow rightwards at
    // full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100 * *percent);
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(5, y);
    if (s.width > 0) bar->setScaleX(width / s.width);
    if (s.height > 0) bar->setScaleY(height / s.height);
    return bar;
}

}  // namespace

// The record's own model goes before the table's, which is looked up by the hero's table id.
std::optional<int> heroModel(const Hero& hero, const PictureSources& sources) {
    if (auto model = hero.getModelID()) return static_cast<int>(*model);
    if (!sources.tables.hero) return std::nullopt;
    return sources.tables.hero->modelID(static_cast<int>(hero.getTableID()));
}

// No quality means border 1, and a fraction is cut off: 3.7 loads avatar_border_3.png.
engine::SpritePtr getAvatarBorder2(AssetLoader& assets, std::optional<double> quality) {
    const int level = quality ? static_cast<int>(*quality) : 1;
    return assets.loadSprite("images/quality/hero_border/avatar_border_" + std::to_string(level) + ".png");
}

// Unlike the avatar border, a missing quality has a picture of its own here.
engine::SpritePtr getCardBorder(AssetLoader& assets, std::optional<double> quality) {
    if (!quality) return assets.loadSprite(std::string("images/quality/card_border.png"));
    return assets.loadSprite("images/quality/card_border/" + std::string(getBackColor(*quality)) + ".png");
}

// Values given in the parameters win over those of the record. A bare id brings only a portrait,
// so its quality, stars and level must come from the parameters; without them it gets border 1, no
// stars and no badge. A null record returns before anything is added.
void setAvatarBorder(const AvatarBorderParams& p, const PictureSources& sources) {
    const engine::NodePtr& container = p.container;
    if (!container) return;
    AssetLoader& assets = sources.assets;
    const engine::Size box = container->getContentSize();

    // 1. The hero: its portrait and what the record gives.
    std::string portraitName;
    std::optional<double> quality = p.color;
    std::optional<int> stars = p.star;
    std::optional<int> level = p.level;
    const Hero* record = nullptr;
    if (const auto* id = std::get_if<int>(&p.hero)) {
        // The skin replaces the table's model only for a bare id; a record finds its model through
        // heroModel.
        std::optional<int> model = p.skinId;
        if (!model && sources.tables.hero) model = sources.tables.hero->modelID(*id);
        portraitName = modelPicture(sources, model);
    } else {
        record = std::get<const Hero*>(p.hero);
        if (!record) return;
        portraitName = modelPicture(sources, heroModel(*record, sources));
        // With the glow asked for, the record's colour is not taken, so the border is number 1
        // unless the caller gives a colour.
        if (!quality && !p.glow) quality = record->getColor();
        if (!stars) stars = record->getStar();
        if (!level) level = record->getLevel();
    }
    // 2. No count, no row; no level, no badge.
    const bool showStar = p.showStar && stars && *stars > 0;
    const bool showLevel = p.showLevel && level.has_value();

    // 3, 4. The portrait, masked or plain.
    engine::SpritePtr portrait = pictureOr(assets, portraitName, DEFAULT_PORTRAIT, p.isGray);
    if (!p.noClipper) {
        engine::SpritePtr stencil = assets.loadSprite(std::string(ICON_MASK));
        centre(stencil, box);
        scaleToWidth(stencil, box.width);
        auto clip = engine::ClippingNode::create(stencil);
        // Inverted, so the portrait is drawn outside the mask's visible pixels. A mask picture
        // with the opposite shape would need this flag turned round.
        clip->setInverted(true);
        clip->setAlphaThreshold(0);
        centre(portrait, box);
        scaleToWidth(portrait, box.width);
        clip->addChild(portrait);
        // A second sprite, because the first one now serves as the stencil. Its opacity of 1 out
        // of 255 leaves it all but invisible, and z -1 puts it under the portrait.
        engine::SpritePtr shown = assets.loadSprite(std::string(ICON_MASK));
        centre(shown, box);
        scaleToWidth(shown, box.width);
        shown->setOpacity(1);
        container->addChild(shown, -1);
        container->addChild(clip);
    } else {
        centre(portrait, box);
        // Without a mask the portrait is 3 narrower than the box, which leaves 1.5 at each side.
        scaleToWidth(portrait, box.width - 3);
        container->addChild(portrait);
    }

    // 5. The border; its own size is the space of the overlay.
    engine::SpritePtr border = getAvatarBorder2(assets, quality);
    // The border's natural size, which the overlay further down uses as its coordinate space.
    const engine::Size bs = border->getContentSize();
    centre(border, box);
    fill(border, box);
    border->setName("border");
    container->addChild(border);

    // 6. Bars.
    if (p.hp_percent) {
        // The backing is 16 high and the bar 14, both centred on the same y, so a rim of 1 shows
        // above and below.
        container->addChild(makeBar(assets, BAR_BG, box.width - 10, 16, 12, std::nullopt));
        container->addChild(
            makeBar(assets, HP_BAR, box.width - 10, 14, 12, static_cast<float>(*p.hp_percent)));
    }
    if (p.mp_percent) {
        // The second bar moves up only when the first is there. Centred on 12 and 30, the 16 high
        // backings span 4 to 20 and 22 to 38, so they do not touch. Alone, it takes the lower
        // place.
        const float y = p.hp_percent ? 30 : 12;
        container->addChild(makeBar(assets, BAR_BG, box.width - 10, 16, y, std::nullopt));
        container->addChild(
            makeBar(assets, MP_BAR, box.width - 10, 14, y, static_cast<float>(*p.mp_percent)));
    }

    // 7, 8. Stars and the level badge on an overlay in the border's own space.
    auto view = engine::Node::create();
    view->setName("view");
    view->setContentSize(bs);
    view->setAnchorPoint({0, 0});
    if (showStar) {
        // Loaded only to be measured, because the margin must be known before the first star is
        // placed. Neighbours overlap by 3. With a border 110 wide and stars 23 wide, three stars
        // have a spacing of 20 and a margin of (110 - 60) / 2 = 25, and stand at x 25, 45 and 65.
        const float width = assets.loadSprite(std::string(STAR))->getContentSize().width;
        const float spacing = width - 3;
        const float margin = (bs.width - static_cast<float>(*stars) * spacing) / 2;
        for (int i = 1; i <= *stars; ++i) {
            engine::SpritePtr star = assets.loadSprite(std::string(STAR));
            star->setAnchorPoint({0, 0});
            star->setPosition(margin + static_cast<float>(i - 1) * spacing, 5);
            view->addChild(star);
        }
    }
    if (showLevel) {
        engine::SpritePtr badge = assets.loadSprite(std::string(LEVEL_BADGE));
        badge->setAnchorPoint({0, 0});
        badge->setPosition(0, 70);
        LabelOptions o;
        o.size = 16;
        engine::LabelPtr text = assets.loadLabel(o);
        setStringByType(*text, std::to_string(*level), static_cast<int>(fontType::TEXT));
        text->setAnchorPoint({0.5f, 0.5f});
        // The text is a child of the badge, so it is centred in the badge's space and not in the
        // overlay's.
        const engine::Size s = badge->getContentSize();
        text->setPosition(s.width / 2, s.height / 2);
        badge->addChild(text);
        view->addChild(badge);
    }
    if (bs.width > 0) view->setScaleX(box.width / bs.width);
    if (bs.height > 0) view->setScaleY(box.height / bs.height);
    container->addChild(view);

    // 9. The summon glow of a record asked for it.
    if (p.glow && record) {
        // Only a record can glow, not a bare id. The effect may be null, and z -100 keeps it
        // behind the other layers, the mask at -1 included.
        if (auto effect = getItemEffect(assets, 5)) {
            effect->setPosition(box.width / 2, box.height / 2);
            container->addChild(effect, -100);
            effect->play({}, true);
        }
    }
}

// Adds the avatar and then a touch listener that shows the tip for as long as the touch lasts.
// Without a window manager only the avatar is made.
void setAvatarBorderWithTips(const AvatarBorderParams& p, const PictureSources& sources) {
    setAvatarBorder(p, sources);
    if (!p.container || !sources.windows) return;
    int tableId = 0;
    if (const auto* id = std::get_if<int>(&p.hero)) {
        tableId = *id;
    } else if (const Hero* record = std::get<const Hero*>(p.hero)) {
        tableId = static_cast<int>(record->getTableID());
    }
    // Captured as a plain pointer by the callbacks, so the window manager must outlive the
    // listener.
    WindowManager* windows = sources.windows;
    // The callback gets a handle it has to lock, so it does not keep the container alive. If the
    // node is gone, the touch is not claimed.
    engine::NodeHandle handle = p.container;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [windows, handle, tableId](const engine::Touch&) {
        engine::NodePtr container = handle.lock();
        if (!container) return false;
        if (windows->isWindowOpen("item_tips"))
            windows->closeWindow("item_tips", {}, {.skipAnimation = true});
        const engine::Size s = container->getContentSize();
        engine::Vec2 at = container->convertToWorldSpace({s.width / 2, s.height});
        const engine::Size screen = engine::Director::getInstance().getVisibleSize();
        // The point is in world coordinates, while the tip wants those of the stage, which is
        // centred on the screen. Half of the difference is taken off: on a screen 100 wider than
        // the stage, x drops by 50.
        at.x -= (screen.width - STAGE_WIDTH) / 2;
        at.y -= (screen.height - STAGE_HEIGHT) / 2;
        windows->openWindow("item_tips",
                            {{"is_partner", true}, {"table_id", tableId}, {"x", at.x}, {"y", at.y}});
        // Claiming the touch is what brings the ended or cancelled call that closes the tip again.
        return true;
    };
    const auto close = [windows](const engine::Touch&) {
        if (windows->isWindowOpen("item_tips")) windows->closeWindow("item_tips");
    };
    // Both ways a touch can finish must close the tip, or a cancelled touch would leave it open.
    listener->onEnded = close;
    listener->onCancelled = close;
    engine::Director::getInstance().getTouchDispatcher().addListener(p.container, listener);
}

// The layers follow those of the avatar, with a square mask and a frame. No emblem id, or one
// whose picture does not load, gives the default emblem.
void setTeamBorder(std::optional<int> emblemId, const engine::NodePtr& container,
                   const PictureSources& sources) {
    if (!container) return;
    AssetLoader& assets = sources.assets;
    const engine::Size box = container->getContentSize();
    const std::string name = emblemId ? "images/icon/guild_icon/" + std::to_string(*emblemId) + ".png" : "";
    engine::SpritePtr emblem = pictureOr(assets, name, GUILD_DEFAULT, false);
    engine::SpritePtr stencil = assets.loadSprite(std::string(SQUARE_MASK));
    centre(stencil, box);
    scaleToWidth(stencil, box.width);
    // Not inverted, unlike the avatar and item clips: the emblem shows where the mask has visible
    // pixels.
    auto clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    centre(emblem, box);
    scaleToWidth(emblem, box.width);
    clip->addChild(emblem);
    // No opacity is set on this copy, so unlike the avatar's it is a visible backing behind the
    // emblem.
    engine::SpritePtr shown = assets.loadSprite(std::string(SQUARE_MASK));
    centre(shown, box);
    scaleToWidth(shown, box.width - 3);
    container->addChild(shown, -1);
    container->addChild(clip);
    engine::SpritePtr frame = assets.loadSprite(std::string(GUILD_FRAME));
    const engine::Size fs = frame->getContentSize();
    centre(frame, box);
    fill(frame, box);
    container->addChild(frame);
    // Left empty here. It has the frame picture's units and the same name as the avatar's overlay,
    // so children can be placed in it by the frame's measures.
    auto view = engine::Node::create();
    view->setName("view");
    view->setContentSize(fs);
    if (fs.width > 0) view->setScaleX(box.width / fs.width);
    if (fs.height > 0) view->setScaleY(box.height / fs.height);
    container->addChild(view);
}

// Picks the frame and background names without loading them. The colour is cut to a whole number;
// 1 to 6 choose from the list and the rest, no colour included, are grey. A fragment of colour 3
// gives ho-border-blue.png and ho-bg-border-blue.png.
std::pair<std::string, std::string> borderPictures(std::optional<double> color, bool isSuipian,
                                                   bool isRecipe) {
    static constexpr const char* B[] = {"border-white.png",  "border-green.png",  "border-blue.png",
                                        "border-purple.png", "border-orange.png", "border-red.png"};
    const int q = color ? static_cast<int>(*color) : 0;
    const std::string b = q >= 1 && q <= 6 ? B[q - 1] : "border-gray.png";
    const std::string kind = isSuipian || isRecipe ? "ho-" : "";
    std::string frame = "images/quality/" + kind + b;
    std::string background = "images/quality/" + kind + "bg-" + b;
    if (isRecipe) background = "images/quality/bg-recipe.png";
    // Tested last, so colour 7 overrides the recipe background as well. Its frame stays the grey
    // one.
    if (q == 7) background = "images/quality/bg-gold-mail.png";
    return {frame, background};
}

std::pair<engine::SpritePtr, engine::SpritePtr> getBorder(AssetLoader& assets, std::optional<double> color,
                                                          bool isSuipian, bool isRecipe) {
    const auto [frame, background] = borderPictures(color, isSuipian, isRecipe);
    return {assets.loadSprite(frame), assets.loadSprite(background)};
}

// Only the whole values 3, 4 and 5 have an effect; 2, 6 or 3.5 answer null, so callers must test
// the result. The file number is one higher than the quality: 3 loads common_effect_summon4.
std::shared_ptr<SpineEffect> getItemEffect(const AssetLoader& assets, double quality, float scale) {
    const int q = static_cast<int>(quality);
    if (q < 3 || q > 5 || q != quality) return nullptr;
    const std::string n = std::to_string(q + 1);
    const std::string base = "skeletons/ui_effect/common_effect_summon" + n + "/common_effect_summon" + n;
    return SpineEffect::create(assets, base + ".json", base + ".atlas", scale);
}

// Two nodes carry the layers. The holder, at z -1, has the background at 1, a plate at 2, the
// picture at 3 and the count's backing at 4. The container has the frame at 0, the corner mark at
// 10, the count at 11, and the enchant strip and stars at 12 and 13. A new layer has to fit into
// this order.
void setItemBorder(const engine::NodePtr& container, std::int64_t id, const PictureSources& sources,
                   const ItemBorderParams& params) {
    if (!container) return;
    AssetLoader& assets = sources.assets;
    const ItemTable* items = sources.tables.item.get();
    const engine::Size box = container->getContentSize();
    const float W = box.width;
    const float H = box.height;

    // 1-3. The picture, the quality and the kind.
    double quality = items ? items->quality(id) : 0;
    std::string pictureName;
    const bool mail = id == wire(ItemEnums::coin_mail) || id == wire(ItemEnums::mana_mail);
    // Negative ids take their picture from itemIcon, the others from the item table. Two of the
    // negative ones switch to larger art once the box is wider than 50.
    if (id < 0) {
        if (auto icon = itemIcon(static_cast<int>(id))) pictureName = std::string(*icon);
        if (W > 50 && id == wire(ItemEnums::crystal)) pictureName = "images/icon/eco/coin_big.png";
        if (W > 50 && id == wire(ItemEnums::mili_img)) pictureName = "images/icon/eco/mili_img_big.png";
        if (mail) quality = 7;
    } else if (items) {
        if (const std::string* icon = items->icon(id)) pictureName = *icon;
    }
    // Kind 0 stands for no table or an unknown type, and matches on to the plain icon shape unless
    // a type has that value.
    const int kind = items ? static_cast<int>(items->type(id).value_or(0)) : 0;
    const bool fragment = kind == wire(ItemType::STONE) || kind == wire(ItemType::REEL_FRAGMENT) ||
                          kind == wire(ItemType::EQUIPMENT_FRAGMENT);
    const bool recipe = kind == wire(ItemType::REEL);

    // 4, 5. Grey, the frame pair and the mask.
    engine::SpritePtr pic = picture(assets, pictureName, params.isGray);
    // Must come before getBorder: quality 0 is what makes the frame and background of a greyed
    // item grey too.
    if (params.isGray) quality = 0;
    auto [frame, background] = getBorder(assets, quality, fragment, recipe);
    engine::SpritePtr mask = assets.loadSprite(std::string(fragment || recipe ? FRAGMENT_MASK : ICON_MASK));
    centre(mask, box);
    scaleToHeight(mask, H);
    mask->setOpacity(1);
    const float maskHeight = mask->getContentSize().height;
    // The factor from the mask picture's units to the box, used for the corner marks. A mask
    // without height gives 1, which avoids a division by zero.
    const float S = maskHeight > 0 ? H / maskHeight : 1;
    // noBorder counts only for ids that are not positive. Id 7 keeps its frame whatever the flag
    // says, while id -2 with the flag loses the frame, the background and the clipping.
    const bool framed = id > 0 || !params.noBorder;
    const bool bare = mail || (id < 0 && params.noBorder);

    // 6. The clipped stack.
    engine::NodePtr holder;
    // A plain node takes the place of the clip, so the code below can add its layers to either.
    if (bare) {
        holder = engine::Node::create();
    } else {
        auto clip = engine::ClippingNode::create(mask);
        clip->setInverted(true);
        clip->setAlphaThreshold(0);
        holder = clip;
    }
    if (!bare && framed) {
        centre(background, box);
        scaleToHeight(background, H);
        holder->addChild(background, 1);
    }
    // Lies between background and picture. Stones use the fragment mask and frame but go without
    // this plate.
    if (recipe || (fragment && kind != wire(ItemType::STONE))) {
        engine::SpritePtr plate = assets.loadSprite(std::string(BACK_PLATE));
        centre(plate, box);
        scaleToHeight(plate, H);
        holder->addChild(plate, 2);
    }
    // The natural size, or zero for a picture that did not load; the count's backing further down
    // relies on that zero.
    const engine::Size ps = loaded(pic) ? pic->getContentSize() : engine::Size{};
    float fitted = 1;
    if (loaded(pic)) {
        centre(pic, box);
        // The smaller ratio keeps the whole picture inside the box. A picture of 200 by 80 in a
        // box of 100 by 100 has the ratios 1.25 and 0.5 and is drawn at 0.5.
        if (ps.width > 0 && ps.height > 0) fitted = std::min(H / ps.height, W / ps.width);
        // 7. Special ids below -100 keep a fixed scale.
        if (id < -100) fitted = id >= -105 ? 1.0f : 0.9f;
        // Ids -101 to -105 arrive here with scale 1 and those from -106 down with 0.9, whatever
        // the size of the box.
        pic->setScale(fitted);
        holder->addChild(pic, 3);
    } else {
        // Without its picture an item still shows its kind and quality.
        holder->addChild(itemStandIn(kind, quality, box), 3);
    }
    container->addChild(holder, -1);

    // 8. The frame.
    if (framed && !mail) {
        centre(frame, box);
        fill(frame, box);
        container->addChild(frame);
    }

    // 9. Corner marks.
    const auto mark = [&](const char* image, engine::Vec2 at, float scale) {
        engine::SpritePtr m = assets.loadSprite(std::string(image));
        m->setAnchorPoint({0.5f, 0.5f});
        m->setPosition(at);
        m->setScale(scale);
        container->addChild(m, 10);
    };
    // The centre of a corner mark, 25 mask units in from the left and the top. With a box 50 high
    // and a mask 100 high, S is 0.5 and the centre is at 12.5 and 37.5.
    const engine::Vec2 corner{25 * S, H - 25 * S};
    // At most one mark is added. Book fragments and pet stones get a mark although they are not
    // fragments in the sense above, so they keep the ordinary mask and frame.
    if (recipe) {
        mark("images/common/f-recipe.png", corner, S);
    } else if (kind == wire(ItemType::EQUIPMENT_FRAGMENT) || kind == wire(ItemType::REEL_FRAGMENT) ||
               kind == wire(ItemType::BOOK_FRAGMENT)) {
        mark("images/common/f-equip.png", corner, S);
    } else if (kind == wire(ItemType::STONE)) {
        mark("images/common/f-stone.png", {corner.x - 2, corner.y + 3}, S - 0.05f);
    } else if (kind == wire(ItemType::PET_STONE)) {
        mark("images/f-pet.png", corner, S);
    }

    // 10. The count badge.
    if (params.itemNum && *params.itemNum > 1) {
        // A count of 1 or less shows no number.
        LabelOptions o;
        o.size = 20;
        engine::LabelPtr count = assets.loadLabel(o);
        setStringByType(*count, getRoughDisplayNumber(*params.itemNum), static_cast<int>(fontType::TEXT));
        count->setAnchorPoint({1, 0});
        count->setPosition(W * 9 / 10, 1);
        container->addChild(count, 11);
        engine::SpritePtr back = assets.loadSprite(std::string(DIGIT_BG), engine::Rect{});
        back->setAnchorPoint({1, 0});
        // Against the picture's right edge, but never past the icon's: a missing picture has no
        // width and a fixed-scale one may be wider than the icon.
        const float right = ps.width > 0 ? std::min(ps.width * fitted, W) : W;
        // In a box 100 wide, a picture drawn 60 wide puts the backing's right edge at 55, and one
        // drawn 150 wide puts it at 95.
        back->setPosition(right - 5, 5);
        // The label already has its text here, so the backing can follow its width, with 15 to
        // spare.
        back->setContentSize({count->getContentSize().width + 15, back->getContentSize().height});
        back->setStretchToContentSize(true);
        // Goes into the holder and so lies under the frame, while the number itself is in the
        // container above it.
        holder->addChild(back, 4);
    }

    // 11. Enchant stars, a column rising from the bottom-right corner.
    if (params.fumoLev && *params.fumoLev > 0) {
        engine::SpritePtr strip = assets.loadSprite(std::string(FUMO_STRIP), engine::Rect{});
        strip->setAnchorPoint({1, 0});
        strip->setPosition(W - 7, 7);
        strip->setStretchToContentSize(true);
        // Only the height changes. From y 7 the strip reaches H - 8, so 8 stay free at the top.
        strip->setContentSize({strip->getContentSize().width, H - 15});
        container->addChild(strip, 12);
        for (int i = 1; i <= *params.fumoLev; ++i) {
            engine::SpritePtr star = assets.loadSprite(std::string(STAR));
            star->setAnchorPoint({1, 0});
            // Steps of 16 from y 10: level 3 puts stars at 10, 26 and 42. These are container
            // units and are not multiplied by S.
            star->setPosition(W - 5, 10 + 16.0f * static_cast<float>(i - 1));
            container->addChild(star, 13);
        }
    }
}

// Makes a row of a square icon and an optional text. Positive ids get the full item icon, the
// others a plain picture from a fixed list.
engine::NodePtr setItemWithTextNode(std::int64_t id, const PictureSources& sources,
                                    const ItemWithTextParams& p) {
    AssetLoader& assets = sources.assets;
    auto node = engine::Node::create();
    const float h = p.height;
    auto square = engine::Node::create();
    // Sized first, because setItemBorder reads the size to lay out its layers.
    square->setContentSize({h, h});
    if (id > 0) {
        setItemBorder(square, id, sources);
    } else {
        static const std::map<std::int64_t, const char*> PLAIN{
            {-1, "images/icon/eco/yuanbao.png"},
            {-2, "images/icon/eco/jinbi.png"},
            {-3, "windows/treasure/sp_icon.png"},
            {-4, "images/icon/eco/stone.png"},
            {-5, "windows/treasure/drink_mini.png"},
            {-11, "images/icon/eco/magic_dust_small.png"},
            {-12, "images/icon/eco/magic_liquid_small.png"}};
        auto it = PLAIN.find(id);
        // An id outside the list gives an empty node of no set size, not null, and the text is
        // left out as well.
        if (it == PLAIN.end()) return node;
        engine::SpritePtr pic = assets.loadSprite(std::string(it->second));
        centre(pic, square->getContentSize());
        scaleToHeight(pic, h);
        square->addChild(pic);
    }
    node->addChild(square);
    // The text starts at 1.25 h and the node is 2 h plus the text's width. With h 40 and a text 30
    // wide, it runs from 50 to 80 in a node 110 wide. Without a text the width is still 2 h.
    float width = 2 * h;
    if (p.itemNum) {
        LabelOptions o;
        o.text = *p.itemNum;
        o.size = p.wordsSize;
        o.color = p.color;
        engine::LabelPtr label = assets.loadLabel(o);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(1.25f * h, h / 2);
        node->addChild(label);
        width += label->getContentSize().width;
    }
    node->setContentSize({width, h});
    return node;
}

}  // namespace ozu
