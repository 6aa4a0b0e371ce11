/*
 * Runs the overlay for one guide step, from building its nodes to handing control back on close.
 * The constructor reads the options, init installs the touch listener and willOpen loads the hand;
 * then setStencil places the hole, the tip and the dimming, and sets placed_. Until that flag is
 * set takeTouch swallows touches, unless canClick_ is on; afterwards the position and size of
 * hole_ decide which ones reach the target. The step's looks come from the guide table row for the
 * player's current guide id. Closing asks for the shelter again and runs the callback.
 */
#include "app/guide/windows/guide_window.h"

#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/story_data.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/tables/new_guide_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/stage_size.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr const char* HAND_CLIP = "texiao01";
constexpr const char* SHELTER_KEY = "guide_hide_shelter";

// Zero stands for no app, no player and no stored id alike; setStencil treats it as a step without
// a row.
long long currentGuideID() {
    if (!hasApp()) return 0;
    SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    return self ? self->storyData().getGuideID() : 0;
}

const NewGuideTable* guideTable() {
    return hasApp() ? app().tables().newGuide.get() : nullptr;
}

BaseScene* runningGuideScene() {
    return dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get());
}

float designWidth() {
    if (!hasApp() || !app().tables().misc) return STAGE_WIDTH;
    return static_cast<float>(app().tables().misc->getNumber("design_width").value_or(STAGE_WIDTH));
}

// The step's hand: another animation when the row names one longer than one character.
std::string handPath(long long guideID) {
    const NewGuideTable* table = guideTable();
    // The conditional yields a temporary string, which this const reference keeps alive until the
    // function returns.
    const std::string& other = table ? table->UIRes(guideID) : std::string();
    return other.size() > 1 ? other : std::string(GuideWindow::DEFAULT_HAND);
}

// Angles a quarter turn apart: RIGHT 25, BOTTOM 115, LEFT 205, TOP 295. The 0 at the end covers
// any other value.
float handRotation(GuideHand hand) {
    switch (hand) {
        case GuideHand::TOP:
            return 295;
        case GuideHand::BOTTOM:
            return 115;
        case GuideHand::LEFT:
            return 205;
        case GuideHand::RIGHT:
            return 25;
    }
    return 0;
}

}  // namespace

GuideWindow::GuideWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {
    const nlohmann::json& p = openParams();
    // The json value() call throws on anything but an object, so is_object is tested first;
    // without parameters both options stay off.
    noTip_ = p.is_object() && p.value("noTip", false);
    canClick_ = p.is_object() && p.value("canClick", false);
}

void GuideWindow::init() {
    BaseWindow::init();
    // The overlay decides for itself which touches it takes: the window's default would swallow
    // every touch landing on it, the hole's too.
    engine::Director::getInstance().getTouchDispatcher().removeListenersForNode(this);
    // Larger than the stage: the window manager's clamp makes it exactly the stage.
    setContentSize({STAGE_WIDTH * 2, STAGE_HEIGHT * 2});
    listener_ = std::make_shared<engine::TouchListener>();
    listener_->swallowTouches = true;
    listener_->hitTestBounds = false;
    listener_->onBegan = [this](const engine::Touch& touch) { return takeTouch(touch); };
    // shared_from_this needs an owning shared_ptr, which does not exist yet in the constructor, so
    // the listener is added here.
    engine::Director::getInstance().getTouchDispatcher().addListener(shared_from_this(), listener_);
}

void GuideWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    hole_ = require("container");
    require("arrow")->setVisible(false);
    require("arrow1")->setVisible(false);
    const long long guideID = currentGuideID();
    const std::string hand = handPath(guideID);
    hand_ = manager().assets().loadSkeletonAnimation(hand + ".json", hand + ".atlas", 1);
    if (hand_) {
        hand_->setAnimation(0, HAND_CLIP, true);
        // The skeleton keeps the clip's timing; the stand-in picture is what shows.
        hand_->setCascadeOpacityEnabled(false);
        // With cascading off, the zero opacity stops at the skeleton and does not reach the child
        // picture.
        hand_->setOpacity(0);
        engine::SpritePtr picture = manager().assets().loadSprite(std::string(HAND_PICTURE));
        if (picture) {
            picture->setAnchorPoint({0.5f, 0});
            hand_->addChild(picture);
        }
        hole_->addChild(hand_, 2);
    }
}

// setStencil anchors hole_ at its middle, so its position is the centre. The edges count as
// outside: a 100 by 60 hole at (400, 300) takes x 351 but not 350, and y 329 but not 330.
bool GuideWindow::isTouchInContent(engine::Vec2 point) const {
    if (canClick_) return true;
    if (!hole_) return false;
    const engine::Vec2 centre = hole_->getPosition();
    const engine::Size size = hole_->getContentSize();
    return point.x > centre.x - size.width / 2 && point.x < centre.x + size.width / 2 &&
           point.y > centre.y - size.height / 2 && point.y < centre.y + size.height / 2;
}

// True swallows the touch, false leaves it to what lies below. The order matters: an open alert
// must stay answerable, and a touch in the hole or during the skip question must not count as
// blocked. With the limit at 2, blocked touches 1 and 2 only raise clickTime_; the third and later
// ones also toast.
bool GuideWindow::takeTouch(const engine::Touch& touch) {
    if (canClick_) return false;
    if (!placed_) return true;
    if (manager().isWindowOpen("alert")) return false;
    if (isTouchInContent(convertToNodeSpace(touch.location))) return false;
    if (skipTouching_) return false;
    ++clickTime_;
    if (clickTime_ > MAX_CLICK_TIME_SHOW_TIPS) {
        if (manager().isWindowOpen("toast")) manager().closeWindow("toast", {}, {.skipAnimation = true});
        ToastWindow::open(manager(), manager().hooks().translate("GUIDE_TIPS"));
    }
    return true;
}

void GuideWindow::addNode() {
    if (captureInstalled_) return;
    captureInstalled_ = true;
    // A touch that begins in the hole belongs to the target, never to the overlay's controls.
    auto capture = std::make_shared<engine::TouchListener>();
    capture->hitTestBounds = false;
    capture->onBegan = [](const engine::Touch&) { return false; };
    capture->onCapture = [this](engine::TouchPhase phase, const engine::Touch& touch) {
        // Only the start of a touch is filtered; later phases pass, so a press begun on the skip
        // button can finish there.
        if (phase != engine::TouchPhase::BEGAN) return true;
        return canClick_ || !isTouchInContent(convertToNodeSpace(touch.location));
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(shared_from_this(), capture);
}

void GuideWindow::initTipWindow() {
    if (tip_) return;
    tip_ = manager().assets().loadNodeFromJson(std::string(TIP_LAYOUT));
    // tip_ stays null when the layout does not load, so a later call tries again and callers must
    // test it.
    if (!tip_) {
        engine::log("guide: no tip layout " + std::string(TIP_LAYOUT));
        return;
    }
    addChild(tip_, 3);
    for (const char* hidden : {"tip_bg", "tip_txt"}) {
        if (engine::NodePtr n = engine::findNodeByName(tip_, hidden)) n->setVisible(false);
    }
    addGuideTipAvatar(manager().assets(), tip_);
    initSkipGuide();
}

void GuideWindow::initSkipGuide() {
    skip_ = engine::findNodeByName(tip_, "skip");
    if (!skip_) return;
    skipListener_ = std::make_shared<engine::TouchListener>();
    skipListener_->swallowTouches = true;
    skipListener_->onBegan = [this](const engine::Touch&) {
        if (manager().isWindowOpen("alert")) return false;
        // Held from the press until the question is answered or the press is cancelled; meanwhile
        // takeTouch neither blocks nor counts touches.
        skipTouching_ = true;
        return true;
    };
    // Weak, because a shared pointer inside a listener that the window itself owns would keep the
    // window alive for good. The answer may also arrive after the window has gone, so this is
    // checked before any member is used.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    skipListener_->onEnded = [this, alive](const engine::Touch&) {
        AlertWindow::open(manager(), AlertType::YES_NO, {manager().hooks().translate("GUIDE_SKIP_2")},
                          [this, alive](std::optional<bool> yes) {
                              if (alive.expired()) return;
                              skipTouching_ = false;
                              if (!yes) return;
                              if (hasApp()) {
                                  if (auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
                                      self->storyData().setGuideOver();
                              }
                              manager().closeWindow(this);
                          });
    };
    skipListener_->onCancelled = [this](const engine::Touch&) { skipTouching_ = false; };
    engine::Director::getInstance().getTouchDispatcher().addListener(skip_, skipListener_);
}

void GuideWindow::placeTip(long long guideID) {
    const NewGuideTable* table = guideTable();
    const std::string* desc = table ? table->desc(guideID) : nullptr;
    if (noTip_ || !desc || desc->empty()) return;
    initTipWindow();
    if (!tip_) return;
    const float dx = static_cast<float>(table->dx(guideID)), dy = static_cast<float>(table->dy(guideID));
    const bool flip = table->dflip(guideID);
    if (table->isMove(guideID)) {
        // The tip enters from the nearer side. With a width of 1000 and dx 300 it starts hidden at
        // x -200, reaches 0 in 0.1 s, is shown there and slides to 300 in 0.2 s; dx 700 starts at
        // 1200 and appears at 1000.
        const float width = designWidth();
        const bool fromLeft = dx < width / 2;
        tip_->setPosition(fromLeft ? -OUT_POX : width + OUT_POX, dy);
        tip_->setVisible(false);
        tip_->runAction(
            engine::Sequence::create({engine::MoveTo::create(FIRST_LEG_TIME, {fromLeft ? 0 : width, dy}),
                                      engine::Show::create(), engine::MoveTo::create(TIPS_TIME, {dx, dy})}));
    } else {
        tip_->setPosition(dx, dy);
    }
    if (auto bg = std::dynamic_pointer_cast<engine::Sprite>(engine::findNodeByName(tip_, "new_tip_bg")))
        bg->setFlippedX(flip);
    // A flipped background uses the second pair of labels; the loop below hides the other pair.
    const char* textName = flip ? "new_tip_text_2" : "new_tip_text";
    const char* titleName = flip ? "new_tip_name_2" : "new_tip_name";
    for (const char* name : {"new_tip_text", "new_tip_name", "new_tip_text_2", "new_tip_name_2"}) {
        if (engine::NodePtr n = engine::findNodeByName(tip_, name))
            n->setVisible(std::string_view(name) == textName || std::string_view(name) == titleName);
    }
    if (auto text = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(tip_, textName)))
        setStringByType(*text, *desc, wire(fontType::BROWN_DESC));
    if (auto title = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(tip_, titleName)))
        setStringByType(*title, manager().hooks().translate("GUIDE_TITLE"), wire(fontType::YELLOW_LIGHT));
    if (flip && skip_) skip_->setPositionX(MIRRORED_SKIP_X);
}

void GuideWindow::setStencil(float width, float height, float x, float y, GuideHand hand,
                             const nlohmann::json&) {
    const long long guideID = currentGuideID();
    const NewGuideTable* table = guideTable();
    // A step without a row (the guide not started yet) shows no tip and an unscaled hole.
    const bool hasRow = table && table->getOriginPoint(guideID).has_value() && guideID != 0;
    if (hasRow) placeTip(guideID);
    // From here on takeTouch tests the hole, and the watchdog no longer takes this window for
    // stuck.
    placed_ = true;
    if (hole_) {
        hole_->setContentSize({width, height});
        hole_->setAnchorPoint({0.5f, 0.5f});
        hole_->setPosition(x, y);
    }
    if (hand_) {
        // The hand is a child of hole_, so half the size is the middle of the hole whatever x and
        // y are.
        hand_->setPosition(width / 2, height / 2);
        const bool otherHand = hasRow && table->UIRes(guideID).size() > 1;
        hand_->setRotation(otherHand ? 30 : handRotation(hand));
        hand_->setScale(otherHand ? 0.7f : 1);
    }
    // Hiding the shelter is left to the scheduler and not done within this call; the window may be
    // gone by then, hence the weak pointer.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    scheduleOnce(
        [alive](float) {
            if (alive.expired()) return;
            if (BaseScene* scene = runningGuideScene()) scene->hideGuildShelterLayer();
        },
        0, SHELTER_KEY);
    const std::string* mask = hasRow ? table->mask(guideID) : nullptr;
    // Such a step is not dimmed, yet takeTouch still blocks touches outside the hole.
    if (mask && *mask == "0") return;
    if (dim_) return;
    holeSprite_ = manager().assets().loadSprite(std::string(HOLE_SPRITE));
    if (!holeSprite_) return;
    holeSprite_->setPosition(x, y);
    const double scale = hasRow ? table->getScale(guideID) : 1;
    // A scale of 0 or less stretches the sprite to the target on each axis: a sprite 100 wide and
    // a target of 250 give 2.5. The lower bound of 1 avoids a division by zero.
    if (scale > 0) {
        holeSprite_->setScale(static_cast<float>(scale));
    } else {
        const engine::Size own = holeSprite_->getContentSize();
        holeSprite_->setScaleX(width / std::max(1.0f, std::ceil(own.width)));
        holeSprite_->setScaleY(height / std::max(1.0f, std::ceil(own.height)));
    }
    dim_ = engine::ClippingNode::create(holeSprite_);
    dim_->setInverted(true);
    dim_->setAlphaThreshold(0.5f);
    dim_->addChild(engine::LayerColor::create({0, 0, 0, DIM_OPACITY}, STAGE_WIDTH, STAGE_HEIGHT));
    addChild(dim_, 1);
}

void GuideWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    if (BaseScene* scene = runningGuideScene()) scene->showGuildShelterLayerIfNeccesary();
    // Moved into a local first, so the callable lives through its own run even if that run sets
    // callback_ anew. It runs after the shelter call above, so a callback that places the next
    // step has its hiding come later.
    if (auto callback = std::move(callback_)) callback();
}

}  // namespace ozu
