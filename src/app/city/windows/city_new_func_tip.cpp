/*
 * Drives a tip about the next function to open, made of a small panel and a main panel that trade
 * places by sliding. attach loads the layout and must come first; updateFuncTip then picks the tip
 * for the player's progress and writes it into both panels. A touch on the small panel slides the
 * main one in, and a touch that ends beside the main one sends it back. The panels' x positions
 * are themselves the state: atRest and mainOut read them, and during a slide neither holds.
 */
#include "app/city/windows/city_new_func_tip.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/script_error.h"
#include "app/core/text_format.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/render/asset_paths.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Tests in the node's own space, so the node's position and scale are accounted for; the borders
// count as inside.
bool inside(const engine::NodePtr& node, engine::Vec2 world) {
    const engine::Vec2 p = node->convertToNodeSpace(world);
    const engine::Size s = node->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

}  // namespace

CityNewFuncTip::CityNewFuncTip(BaseWindow& city, SelfPlayer* self) : city_(city), self_(self) {}

// The listeners' callbacks hold a bare pointer to this object, so they must leave the dispatcher
// before it goes.
CityNewFuncTip::~CityNewFuncTip() {
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    if (smallListener_) touches.removeListener(smallListener_);
    if (fullListener_) touches.removeListener(fullListener_);
}

// A missing layout or panel throws, which lets the later methods use the panels without testing
// each one.
void CityNewFuncTip::attach(int z) {
    root_ = city_.manager().assets().loadNodeFromJson(LAYOUT);
    if (!root_) throw ScriptError(std::string("city: no layout ") + LAYOUT);
    city_.addChild(root_, z);
    tipNode_ = engine::findNodeByName(root_, "new_tip_node");
    mainContainer_ = engine::findNodeByName(root_, "new_tip_main_container");
    smallContainer_ = engine::findNodeByName(root_, "new_tip_small_container");
    engine::NodePtr smallLayer = engine::findNodeByName(root_, "small_tip_layer");
    if (!tipNode_ || !mainContainer_ || !smallContainer_ || !smallLayer)
        throw ScriptError("city: the new-function tip's layout lacks its panels");
    // Nothing in the city shows the tip.
    mainContainer_->setVisible(false);
    smallContainer_->setVisible(false);
    // One full width aside is the main panel's resting place, the exact value atRest compares
    // with.
    mainContainer_->setPositionX(mainContainer_->getContentSize().width);
    smallListener_ = std::make_shared<engine::TouchListener>();
    // Keeps the small panel's touches from the map below.
    smallListener_->swallowTouches = true;
    // Accepting the touch here is what makes its end arrive below.
    smallListener_->onBegan = [](const engine::Touch&) { return true; };
    smallListener_->onEnded = [this](const engine::Touch&) {
        if (!mainOut()) toMainTip();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(smallLayer, smallListener_);
}

// No tip without an app, a player or the function table. A campaign id that is not a whole number
// counts as 0.
std::optional<NewFuncTip> CityNewFuncTip::getNewTip() const {
    if (!hasApp() || !self_ || !app().tables().functionOpen) return std::nullopt;
    return new_func_tip::getNewTip(*app().tables().functionOpen, self_->lev, self_->maxTeamLev,
                                   wholeNumber(self_->normal_campaign_id).value_or(0));
}

// With no tip, both panels are hidden; with one, only their content is renewed and their
// visibility is left alone.
void CityNewFuncTip::updateFuncTip() {
    tip_ = getNewTip();
    showNewTip_ = tip_.has_value();
    if (!tip_) {
        if (mainContainer_) mainContainer_->setVisible(false);
        if (smallContainer_) smallContainer_->setVisible(false);
        return;
    }
    updateNewTip(*tip_);
}

// A name that is missing from the layout, or is not a label, is passed over silently.
void CityNewFuncTip::setLabel(const char* name, const std::string& text, int fontType) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root_, name)))
        setStringByType(*label, text, fontType);
}

void CityNewFuncTip::updateNewTip(const NewFuncTip& tip) {
    if (!root_) return;
    auto translate = [this](const char* key) { return city_.manager().hooks().translate(key); };
    if (engine::NodePtr holder = engine::findNodeByName(root_, "building_container")) {
        holder->removeAllChildren();
        // The old icon is already gone at this point, so a tip without a usable image leaves the
        // holder empty.
        if (!tip.image.empty() && !engine::resolveAsset(tip.image).empty())
            if (auto icon = engine::Sprite::create(tip.image)) {
                const engine::Size box = holder->getContentSize();
                const float width = icon->getContentSize().width;
                // Fits the icon by width alone: a box 80 wide and an image 160 wide give 0.5, and
                // the height follows. A width of 0 is kept out of the division.
                if (width > 0) icon->setScale(box.width / width);
                icon->setPosition({box.width / 2, box.height / 2});
                holder->addChild(icon);
            }
    }
    // A level tip puts its number into the main panel's sentence, while the small panel joins the
    // condition text and a suffix. Other tips use the condition text in both, bare in the small
    // one.
    const bool byLevel = tip.condition == NewFuncTip::Condition::LEVEL;
    const int yellow = wire(fontType::YELLOW_LIGHT);
    const int plain = wire(fontType::TEXT);
    setLabel("main_title", tip.name, yellow);
    setLabel("open_level_text", translate("OPEN_LEV"), yellow);
    setLabel("description", tip.desc, plain);
    setLabel("main_open_level",
             byLevel ? formatText(translate("LEVEL_CONDITION"), tip.level)
                     : formatText(translate("CAMPAIGN_CONDITION"), tip.conditionText),
             plain);
    setLabel("small_title", tip.name, plain);
    setLabel("small_open_level", byLevel ? tip.conditionText + " " + translate("LEVEL2") : tip.conditionText,
             yellow);
    // Once the panel has been slid out, a refresh must not throw it back to its resting place.
    if (!slid_) mainContainer_->setPositionX(mainContainer_->getContentSize().width);
}

// The comparison is exact, so every slide has to end on precisely these values; a target changed
// in one of the slides must be changed here and in mainOut as well.
bool CityNewFuncTip::atRest() const {
    return smallContainer_->getPositionX() == 0 &&
           mainContainer_->getPositionX() == mainContainer_->getContentSize().width;
}

bool CityNewFuncTip::mainOut() const {
    return mainContainer_->getPositionX() == 0 &&
           smallContainer_->getPositionX() == smallContainer_->getContentSize().width;
}

// Does nothing unless both panels are at rest, so a second touch during the slide cannot start it
// again.
void CityNewFuncTip::toMainTip() {
    if (!mainContainer_ || !atRest()) return;
    slid_ = true;
    mainContainer_->runAction(engine::MoveTo::create(SLIDE_TIME, {0, mainContainer_->getPositionY()}));
    smallContainer_->runAction(engine::MoveTo::create(
        SLIDE_TIME, {smallContainer_->getContentSize().width, smallContainer_->getPositionY()}));
    // A layer that is still there already has its listener, so neither is made twice.
    if (fullLayer_) return;
    // Nearly clear, over the whole screen: a touch that ends beside the main panel takes it back.
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    auto layer = engine::LayerColor::create({0, 0, 0, 1}, screen.width, screen.height);
    layer->setName("full_layer");
    // Converting the screen's origin puts the layer's corner there, wherever the tip node itself
    // stands.
    layer->setPosition(tipNode_->convertToNodeSpace({0, 0}));
    // The negative order draws the layer behind the panels.
    tipNode_->addChild(layer, -1);
    fullLayer_ = layer;
    fullListener_ = std::make_shared<engine::TouchListener>();
    fullListener_->swallowTouches = true;
    fullListener_->onBegan = [](const engine::Touch&) { return true; };
    fullListener_->onEnded = [this](const engine::Touch& t) {
        if (inside(mainContainer_, t.location)) return;
        auto& touches = engine::Director::getInstance().getTouchDispatcher();
        touches.removeListener(fullListener_);
        fullListener_.reset();
        if (fullLayer_) fullLayer_->removeFromParent();
        fullLayer_.reset();
        toSmallTip();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(layer, fullListener_);
}

// The reverse slide, starting only from the fully open state. It ends on the values atRest tests
// for, so the small panel can open the main one again.
void CityNewFuncTip::toSmallTip() {
    if (!mainContainer_ || !mainOut()) return;
    mainContainer_->runAction(engine::MoveTo::create(
        SLIDE_TIME, {mainContainer_->getContentSize().width, mainContainer_->getPositionY()}));
    smallContainer_->runAction(engine::MoveTo::create(SLIDE_TIME, {0, smallContainer_->getPositionY()}));
}

}  // namespace ozu
