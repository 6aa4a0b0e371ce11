/*
 * Fills the window from one resolved offer: init() stores the offer and its model id, then the
 * later steps read them to build the attribute figure, skill list, skill strip and model. The
 * geometry and action choice are static functions that work from their arguments alone, while
 * tapModel() and changeContainer() hold the state. The model arrives through a preload callback,
 * so code that needs it looks it up by name at the time of use. Each switch to the second view
 * rebuilds the skill list and reloads the model.
 */
#include "app/activities/windows/time_limited_act_window.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/tables/red_packet_time_limit_tables.h"
#include "app/tables/skill_table.h"
#include "app/ui/hero_animation.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/ui_list_view.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/nodes/button.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr engine::Color4B OFFER_DIM{0, 0, 0, 128};
constexpr std::uint8_t OFFER_WEDGE_ALPHA = 179;  // 0.7 of full
constexpr engine::Color4B OFFER_RED_WEDGE{102, 30, 30, OFFER_WEDGE_ALPHA};
constexpr engine::Color4B OFFER_GREY_WEDGE{185, 185, 185, OFFER_WEDGE_ALPHA};
constexpr float OFFER_FIGURE_SCALE = 1.1f;
// Puts the anchor near the portrait's top edge, so 95% of its height hangs below its position and
// a larger scale grows it mostly downwards.
constexpr float OFFER_PORTRAIT_ANCHOR_Y = 0.95f;
constexpr float OFFER_ENTRY_GAP = 10;
constexpr float OFFER_ENTRY_ICON = 95;
constexpr float OFFER_DESC_WIDTH = 250;
constexpr float OFFER_DESC_SIZE = 16;
constexpr float OFFER_TIP_LINE = 400;
constexpr float OFFER_MODEL_SCALE = 0.6f;
constexpr float OFFER_MODEL_NODE_SCALE = 1.5f;

// A node of a layout loaded by path, or a ScriptError naming both.
template <typename T = engine::Node>
std::shared_ptr<T> offerPart(const engine::NodePtr& root, std::string_view name, std::string_view layout) {
    // A null root, as from a layout that failed to load, ends in the same ScriptError as a missing
    // name. Callers can therefore use the result without a null check.
    engine::NodePtr found = root ? engine::findNodeByName(root, name) : nullptr;
    // A node of the right name but another type is refused too, and the error then also reads "no
    // node".
    if (auto typed = std::dynamic_pointer_cast<T>(found)) return typed;
    throw ScriptError("layout " + std::string(layout) + ": no node " + std::string(name));
}

// A picture fitted into a box, centred in it.
void offerFit(const engine::NodePtr& box, const engine::SpritePtr& picture, engine::Size size) {
    // A picture that could not be loaded leaves the box as it was, so callers pass loadSprite
    // results straight in.
    if (!box || !picture) return;
    const engine::Size s = picture->getContentSize();
    if (s.width > 0 && s.height > 0) {
        // The axes scale apart, so the picture fills the box without keeping its proportions: 50 x
        // 100 into 95 x 95 gives scales 1.9 and 0.95. A picture with a zero side skips this, which
        // avoids a division by zero.
        picture->setScaleX(size.width / s.width);
        picture->setScaleY(size.height / s.height);
    }
    picture->setPosition({box->getContentSize().width / 2, box->getContentSize().height / 2});
    box->addChild(picture);
}

}  // namespace

engine::Vec2 TimeLimitActWindow::attrPoint(int k, double rate, engine::Vec2 center, float radius,
                                           float limit) {
    // The axes run clockwise from the upper left: k = 1 is 120°, 3 is 0° and 6 is -180°. With the
    // defaults, axis 3 at rate 50 has length 50 * 80 / 100 = 40 and lands at (125, 74).
    const double angle = (120.0 - (k - 1) * 60.0) * std::numbers::pi / 180.0;
    const double length = rate * radius / limit;
    return {center.x + static_cast<float>(std::cos(angle) * length),
            center.y + static_cast<float>(std::sin(angle) * length)};
}

AttrWedge TimeLimitActWindow::attrWedge(int k, const std::array<double, 6>& rates) {
    // Axes count from 1 but rates from 0, hence the -1 below. For k = 5 the next axis is 6; for k
    // = 6 it is 6 % 6 + 1 = 1, which closes the figure.
    const int next = k % 6 + 1;
    return {{FIGURE_CENTER, attrPoint(k, rates[static_cast<std::size_t>(k - 1)]),
             attrPoint(next, rates[static_cast<std::size_t>(next - 1)])},
            k % 2 == 1 ? OFFER_RED_WEDGE : OFFER_GREY_WEDGE};
}

std::optional<int> TimeLimitActWindow::nextAction(std::optional<int> moveId, int step,
                                                  const std::function<bool(const std::string&)>& has,
                                                  const std::string& last) {
    const int count = static_cast<int>(ACTIONS.size());
    // Holds for sums of 1 to 17, which an index up to 9 and a step of 1 to 8 keep to. A sum of 18
    // would wrap to 0 and index before the first name.
    auto wrap = [count](int id) { return id > count ? id % count : id; };
    // From index 8 a step of 3 gives 11, which wraps to 2, "run". If the model lacks "run" or
    // played it last, the loop tries 3, "attack", and so on.
    int id = wrap(moveId.value_or(0) + step);
    // One round over the names at most: a model with nothing else to play stays as it is.
    for (int tries = 0; tries < count; ++tries) {
        const std::string name = ACTIONS[static_cast<std::size_t>(id - 1)];
        if (has(name) && name != last) return id;
        id = wrap(id + 1);
    }
    // Reached when the model has none of the names, or just the one it played last.
    return std::nullopt;
}

std::string TimeLimitActWindow::restingAction(const std::string& played, bool hasWin1) {
    // "win" passes into its own follow-up loop where the model has one; "run" simply goes on, and
    // other actions fall back to the idle loop.
    if (played == "win") return hasWin1 ? "win1" : "wait3";
    if (played == "run") return "run";
    return "wait3";
}

void TimeLimitActWindow::init() {
    BaseWindow::init();
    // Without the game's tables (a layout check) there is no offer to show.
    if (!hasApp()) return;
    letTouchesThrough();
    initBackGround();
    // Must come before the builders below, since they read offer_.heroId and modelId_, which are
    // set here.
    initActivity();
    initContainerList();
    updateHeroPaper();
    initFirstSkill();
    // Sets the containers' visibility and the button's caption, so it runs once the contents of
    // both views are built. Index 1 skips the rebuild that index 2 brings.
    changeContainer(1);
    onRelease(require("skill_btn"), [this] {
        manager().hooks().playButtonSound();
        changeContainer(currentIndex_ == 1 ? 2 : 1);
    });
    engine::NodePtr sks = require("hero_sks");
    onRelease(sks, [this] { tapModel(); });
}

void TimeLimitActWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // The dimmed layer takes the touches outside the window's own controls and closes the window
    // on them.
    addBlockLayerWithTouchEvent(OFFER_DIM, [this] { manager().closeWindow(this); });
}

void TimeLimitActWindow::initBackGround() {
    const std::pair<const char*, const char*> pictures[] = {{"bg", "images/background/980_bg.png"},
                                                            {"bg_2", "images/background/980_bg2.png"}};
    for (const auto& [node, path] : pictures) {
        engine::NodePtr holder = require(node);
        if (engine::SpritePtr picture = app().assets().loadSprite(path)) {
            // Anchored at the bottom centre, so the picture stands on the holder's lower edge
            // whatever its height; z -1 keeps it behind the holder's other children.
            picture->setAnchorPoint({0.5f, 0});
            picture->setPosition({holder->getContentSize().width / 2, 0});
            holder->addChild(picture, -1);
        }
    }
}

void TimeLimitActWindow::initActivity() {
    const AppTables& tables = app().tables();
    // The offer table is optional. Without it, or when the opening record resolves to no offer,
    // offer_ keeps its default value and the rest is built from that.
    if (tables.timeLimit)
        if (std::optional<TimeLimitOffer> offer = resolveTimeLimitOffer(*tables.timeLimit, openParams()))
            offer_ = *offer;
    const HeroTable& heroes = *tables.hero;
    // A hero without a model gets 0, which updateHeroPaper() reads as nothing to show.
    modelId_ = heroes.modelID(offer_.heroId).value_or(0);
    const int text = wire(fontType::TEXT);
    // The text key joins a fixed prefix and the hero id: hero 12 reads "108e12".
    setStringByType(*require<engine::Label>("desc_text"),
                    manager().hooks().translate("108e" + std::to_string(offer_.heroId)), text);
    setStringByType(*require<engine::Label>("hero_name"), heroes.name(offer_.heroId), text);
    const bool three = threeStarBadge(heroes.star(offer_.heroId));
    require("star_node")->setVisible(three);
    require("star_node2")->setVisible(!three);

    if (engine::SpritePtr portrait = app().assets().loadSprite(tables.model->draw(modelId_))) {
        portrait->setName("portrait");
        portrait->setAnchorPoint({0.5f, OFFER_PORTRAIT_ANCHOR_Y});
        portrait->setScale(
            portraitScale(tables.timeLimit ? tables.timeLimit->getScale(offer_.rowId) : std::nullopt));
        const std::optional<double> x =
            tables.timeLimit ? tables.timeLimit->getPosX(offer_.rowId) : std::nullopt;
        const std::optional<double> y =
            tables.timeLimit ? tables.timeLimit->getPosY(offer_.rowId) : std::nullopt;
        // Both coordinates are needed; with one missing the portrait stays at the default position
        // under hero_point.
        if (x && y) portrait->setPosition({static_cast<float>(*x), static_cast<float>(*y)});
        engine::NodePtr point = require("hero_point");
        point->addChild(portrait);
        // Sends the portrait behind siblings of hero_point that have a higher order, so it does
        // not cover the texts and badges among them.
        point->setLocalZOrder(-1);
    }
    makeAttrs();
}

void TimeLimitActWindow::makeAttrs() {
    engine::NodePtr figure = app().assets().loadNodeFromJson(FIGURE_LAYOUT);
    engine::NodePtr container = offerPart(figure, "container", FIGURE_LAYOUT);
    const std::pair<const char*, const char*> axes[] = {
        {"attack_text", "ATTACK_TEXT"}, {"defence_text", "DEFENCE_TEXT"}, {"control_text", "CONTROL_TEXT"},
        {"range_text", "RANGE_TEXT"},   {"push_text", "PUSH_MAP_TEXT"},   {"support_text", "SUPPORT_TEXT"}};
    for (const auto& [node, key] : axes)
        setStringByType(*offerPart<engine::Label>(container, node, FIGURE_LAYOUT),
                        manager().hooks().translate(key), wire(fontType::YELLOW_LIGHT));
    // The layout's six name backgrounds are hidden, leaving the axis labels set above without
    // them.
    for (int k = 1; k <= 6; ++k)
        offerPart(container, "attr_name_bg_" + std::to_string(k), FIGURE_LAYOUT)->setVisible(false);

    const std::array<double, 6>& rates = app().tables().hero->attrRates(offer_.heroId);
    // Wedges and markers go to separate parents so that markers lie over the whole fan, not just
    // over their own wedge. Both use the same coordinates, so the two nodes must share an origin
    // for markers to meet the wedge corners.
    engine::NodePtr below = offerPart(container, "six_bg_blow", FIGURE_LAYOUT);
    engine::NodePtr above = offerPart(container, "six_bg_up", FIGURE_LAYOUT);
    for (int k = 1; k <= 6; ++k) {
        const AttrWedge w = attrWedge(k, rates);
        auto shape = engine::DrawNode::create();
        shape->setName("wedge_" + std::to_string(k));
        // Borderless: the figure is only the fan of wedges.
        shape->drawPolygon({w.points.begin(), w.points.end()}, {w.color, w.color, w.color});
        below->addChild(shape);
        if (engine::SpritePtr marker = app().assets().loadSprite(MARKER)) {
            marker->setName("point_" + std::to_string(k));
            // points[1] is axis k's own point; points[2] belongs to the next wedge. Six wedges
            // thus give one marker per axis.
            marker->setPosition(w.points[1]);
            above->addChild(marker);
        }
    }
    figure->setScale(OFFER_FIGURE_SCALE);
    require("atrr_details_node")->addChild(figure);
}

void TimeLimitActWindow::initContainerList() {
    engine::NodePtr area = require("skill_container");
    // This runs again on each switch to the second view, so the old list and the item pointers are
    // dropped together. Keeping either would leave doubled entries or selection changes on
    // detached nodes.
    area->removeAllChildren();
    skillItems_.clear();
    ListViewParams view;
    view.viewRect = engine::Rect{0, 0, area->getContentSize().width, area->getContentSize().height};
    view.direction = UIScrollView::DIRECTION_VERTICAL;
    view.alignment = 2;
    UIListViewPtr list = UIListView::create(view);
    list->setName("skill_list");
    // The list's touches feed drag_, which the entry buttons read on release, so that scrolling
    // with a finger on an entry does not select it.
    list->onTouch([this](const ListEvent& e) {
        if (e.name == "began")
            drag_.began(e.point.y);
        else if (e.name == "moved")
            drag_.moved(e.point.y);
    });
    area->addChild(list);
    const HeroTable& heroes = *app().tables().hero;
    for (int slot = 1; slot <= SKILLS; ++slot) {
        engine::NodePtr entry = app().assets().loadNodeFromJson(SKILL_LAYOUT);
        engine::NodePtr item = offerPart(entry, "skill_item", SKILL_LAYOUT);
        // The layout gives each copy the same node name; the slot number makes them distinct
        // within the list.
        item->setName("skill_item_" + std::to_string(slot));
        const engine::Size frame = offerPart(item, "select_container", SKILL_LAYOUT)->getContentSize();
        offerFit(offerPart(item, "skill_icon", SKILL_LAYOUT),
                 loadSkillIconSprite(app().assets(), offer_.heroId, slot),
                 {OFFER_ENTRY_ICON, OFFER_ENTRY_ICON});
        // Both borders are 101 against the icon's 95 and share its centre, so they stand out by 3
        // on each side.
        offerFit(offerPart(item, "unselect_border", SKILL_LAYOUT),
                 app().assets().loadSprite("images/quality/border-white.png"),
                 {OFFER_ENTRY_ICON + 6, OFFER_ENTRY_ICON + 6});
        offerFit(offerPart(item, "select_border", SKILL_LAYOUT),
                 app().assets().loadSprite("images/quality/icon_selected.png"),
                 {OFFER_ENTRY_ICON + 6, OFFER_ENTRY_ICON + 6});
        const int skill = heroes.getSkill(offer_.heroId, slot).value_or(0);
        auto desc = offerPart<engine::Label>(item, "skill_desc", SKILL_LAYOUT);
        desc->setFontSize(OFFER_DESC_SIZE);
        desc->setDimensions(OFFER_DESC_WIDTH, 0);
        // Anchored at the top left, so a longer description grows downwards from a fixed first
        // line.
        desc->setAnchorPoint({0, 1});
        setStringByType(*desc, manager().hooks().translate(app().tables().skill->skillDesc(skill)),
                        wire(fontType::TEXT));
        auto button = offerPart<engine::Button>(item, "skill_btn", SKILL_LAYOUT);
        button->addTouchEventListener([this, slot](engine::Button&, engine::Button::TouchEventType type) {
            if (type != engine::Button::TouchEventType::ENDED || drag_.isMoved()) return;
            selectSkill(slot);
        });
        // The gap is part of the entry's height, and the cell takes its size from the entry, so
        // this must precede setItemSize().
        entry->setContentSize({frame.width, frame.height + OFFER_ENTRY_GAP});
        auto cell = list->newItem(entry);
        cell->setItemSize(entry->getContentSize());
        list->addItem(cell);
        // Order matters: changeSelectSkill() takes index i as slot i + 1.
        skillItems_.push_back(item);
    }
    list->reload();
    // Freshly loaded entries carry the layout's visibility, so the current selection is applied to
    // them here.
    changeSelectSkill();
}

void TimeLimitActWindow::selectSkill(std::optional<int> slot) {
    currentSkill_ = slot;
    changeSelectSkill();
}

void TimeLimitActWindow::changeSelectSkill() {
    for (std::size_t i = 0; i < skillItems_.size(); ++i) {
        // With no slot selected, this is false for each item and they all show the unselected
        // look.
        const bool on = currentSkill_ && *currentSkill_ == static_cast<int>(i) + 1;
        offerPart(skillItems_[i], "select_container", SKILL_LAYOUT)->setVisible(on);
        offerPart(skillItems_[i], "unselect_container", SKILL_LAYOUT)->setVisible(!on);
    }
}

void TimeLimitActWindow::initFirstSkill() {
    engine::NodePtr strip = require("hero_skill_container");
    const float h = strip->getContentSize().height;
    const HeroTable& heroes = *app().tables().hero;
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    for (int slot = 1; slot <= SKILLS; ++slot) {
        auto cell = engine::Node::create();
        cell->setName("skill_" + std::to_string(slot));
        cell->setContentSize({h - 2, h - 2});
        cell->setAnchorPoint({0, 0});
        // Slots 1 to 4 start at x = 0, 105, 210 and 315.
        cell->setPosition({(slot - 1) * STRIP_STEP, 0});
        if (engine::SpritePtr border = app().assets().loadSprite("images/quality/border-white.png")) {
            const engine::Size s = border->getContentSize();
            if (s.width > 0 && s.height > 0) {
                // The border is 7 larger than its cell and centred on it: for h = 90 the cell is
                // 88 and the border 95. Its z of 1 keeps it over the icon, which is added later.
                border->setScaleX((h + 5) / s.width);
                border->setScaleY((h + 5) / s.height);
            }
            border->setPosition({(h - 2) / 2, (h - 2) / 2});
            cell->addChild(border, 1);
        }
        offerFit(cell, loadSkillIconSprite(app().assets(), offer_.heroId, slot), {h - 2, h - 2});
        strip->addChild(cell);
        const int skill = heroes.getSkill(offer_.heroId, slot).value_or(0);
        auto listener = std::make_shared<engine::TouchListener>();
        // The listener belongs to the cell, so it holds a handle that must be locked on use, not a
        // pointer that would keep the cell alive.
        engine::NodeHandle handle = cell;
        listener->onBegan = [this, handle, skill](const engine::Touch&) {
            engine::NodePtr icon = handle.lock();
            // One tip at a time: a second press while it shows opens none.
            if (!icon || manager().getWindow("skill_detail")) return true;
            WindowPtr tip =
                manager().openWindow("skill_detail", {{"maxLine", OFFER_TIP_LINE}, {"skillId", skill}});
            const engine::Size s = icon->getContentSize();
            // Places the tip at the middle of the icon's top edge, in world coordinates.
            if (tip) tip->setPosition(icon->convertToWorldSpace({s.width / 2, s.height}));
            return true;
        };
        listener->onEnded = [this](const engine::Touch&) {
            if (manager().isWindowOpen("skill_detail")) manager().closeWindow("skill_detail");
        };
        // A cancelled press closes the tip as well; otherwise it would stay open with no release
        // to end it.
        listener->onCancelled = listener->onEnded;
        touches.addListener(cell, listener);
    }
}

void TimeLimitActWindow::changeContainer(int index) {
    currentIndex_ = index;
    const bool second = index == 2;
    if (second) {
        // The selection is cleared before the rebuild, because initContainerList() ends by
        // applying it. A skill picked earlier is therefore not selected when the player returns to
        // this view.
        selectSkill(std::nullopt);
        initContainerList();
        updateHeroPaper();
    }
    require("container1")->setVisible(!second);
    require("container2")->setVisible(second);
    require("hero_model")->setVisible(second);
    // The caption names the view the button leads to, not the one on show.
    setStringByType(*require<engine::Label>("skill_words"),
                    manager().hooks().translate(second ? "CHARACTER_INTRODUCION" : "SKILL_INTRODUCTION"),
                    wire(fontType::TEXT));
}

void TimeLimitActWindow::updateHeroPaper() {
    // The preload may finish after the window is gone. The callback tests this token before it
    // touches any member, as the captured this would then dangle.
    std::weak_ptr<bool> alive = alive_;
    assetDownload().preloadCharacters({offer_.heroId}, [this, alive] {
        if (alive.expired()) return;
        // The old model is about to be removed, and its finish callback does nothing once the
        // model is gone. Without this reset, an action cut short would leave the new model deaf to
        // taps.
        modelBusy_ = false;
        engine::NodePtr holder = require("hero_model");
        // Repeated calls replace the model instead of stacking a second one on it.
        holder->removeAllChildren();
        if (modelId_ <= 0) return;
        auto model =
            HeroAnimation::create(std::nullopt, modelId_, OFFER_MODEL_SCALE, installedPictureSources());
        if (!model) return;
        model->playAnimation_("wait3", true);
        model->setScale(OFFER_MODEL_NODE_SCALE);
        // tapModel() finds the model by this name; no pointer to it is kept in the window.
        model->setName("model");
        holder->addChild(model);
        holder->setLocalZOrder(1);
    });
}

void TimeLimitActWindow::tapModel() {
    auto model = std::dynamic_pointer_cast<HeroAnimation>(require("hero_model")->getChildByName("model"));
    // An action that plays takes no second tap.
    if (!model || modelBusy_) return;
    manager().hooks().playButtonSound();
    static std::mt19937 random;
    random.seed(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The step stops at 8 because 9 would be a full round back to the same action: from 4, 8 leads
    // to 12 and so to 3, while 9 would lead to 13 and so to 4.
    const int step = std::uniform_int_distribution<int>(1, static_cast<int>(ACTIONS.size()) - 1)(random);
    auto has = [&model](const std::string& name) {
        return model->skeleton() && model->skeleton()->hasAnimation(name);
    };
    const std::optional<int> next = nextAction(moveId_, step, has, animName_);
    // With nothing else to play, the state is untouched and the current loop runs on.
    if (!next) return;
    moveId_ = next;
    animName_ = ACTIONS[static_cast<std::size_t>(*next - 1)];
    // Set before the action starts, so that the finish callback's reset comes after it.
    modelBusy_ = true;
    // The model is held weakly: a strong pointer in a callback that the model itself stores would
    // keep it alive.
    std::weak_ptr<HeroAnimation> weak = model;
    const std::string played = animName_;
    model->playAnimation_(played, false, [this, weak, played] {
        auto m = weak.lock();
        if (!m) return;
        // The action played once; this starts the loop that follows, and taps count again from
        // here.
        m->playAnimation_(restingAction(played, m->skeleton() && m->skeleton()->hasAnimation("win1")), true);
        modelBusy_ = false;
    });
}

}  // namespace ozu
