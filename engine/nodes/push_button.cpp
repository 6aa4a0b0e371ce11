/*
 * Shows one of three pictures as a child sprite and turns touch phases into pressed, released and
 * clicked events. onEnter() registers the touch listener and onExit() removes it. An accepted
 * touch sets tracking_, and the later phases are ignored without it. pressed_ follows whether the
 * finger is on the button during that touch, and show() swaps the sprite to match. The touch
 * handlers change state before they call raise(), so listeners see the new state.
 */
#include "engine/nodes/push_button.h"

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

TouchDispatcher& touches() {
    return Director::getInstance().getTouchDispatcher();
}

}  // namespace

PushButton::PushButton() {
    setAnchorPoint({0.5f, 0.5f});
    listener_ = std::make_shared<TouchListener>();
    listener_->swallowTouches = true;
    // The button's own hit test decides, not the box of its children.
    listener_->hitTestBounds = false;
    // The callbacks hold a raw this, so the listener must leave the dispatcher before the button
    // dies; the destructor sees to that.
    listener_->onBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener_->onMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener_->onEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener_->onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
}

PushButton::~PushButton() {
    touches().removeListener(listener_);
}

PushButtonPtr PushButton::create(const Images& images, const Options& options) {
    auto button = std::make_shared<PushButton>();
    button->init(images, options);
    return button;
}

PushButtonPtr PushButton::create(const std::string& image, const Options& options) {
    return create(Images{image, image, image}, options);
}

void PushButton::init(const Images& images, const Options& options) {
    images_ = images;
    touchInSprite_ = options.touchInSprite;
    show(enabled_ ? State::NORMAL : State::DISABLED);
}

SpritePtr PushButton::makeSprite(const std::string& name) const {
    // The "#" is a marker and not part of the frame name: "#ok" looks up "ok".
    if (!name.empty() && name[0] == '#') return Sprite::createWithSpriteFrameName(name.substr(1));
    return Sprite::create(name);
}

const std::string& PushButton::getImage(State state) const {
    switch (state) {
        case State::PRESSED:
            return images_.pressed.empty() ? images_.normal : images_.pressed;
        case State::DISABLED:
            return images_.disabled.empty() ? images_.normal : images_.disabled;
        case State::NORMAL:
            break;
    }
    return images_.normal;
}

void PushButton::setButtonImage(State state, const std::string& name) {
    switch (state) {
        case State::NORMAL:
            images_.normal = name;
            break;
        case State::PRESSED:
            images_.pressed = name;
            break;
        case State::DISABLED:
            images_.disabled = name;
            break;
    }
    // Disabled outranks pressed. show() compares names, so replacing a picture that is not on
    // display leaves the sprite alone.
    show(!enabled_ ? State::DISABLED : pressed_ ? State::PRESSED : State::NORMAL);
}

void PushButton::show(State state) {
    const std::string& name = getImage(state);
    // States that share a picture reuse the sprite. With the pressed name left empty, a press
    // resolves to the normal name and returns here.
    if (current_ && shownName_ == name) return;
    shownName_ = name;
    if (current_) removeChild(current_);
    current_ = makeSprite(name);
    // The button is as large as its normal picture; the shown one sits in its middle.
    if (state == State::NORMAL || getContentSize() == Size{}) setContentSize(current_->getContentSize());
    current_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(current_);
}

void PushButton::setButtonEnabled(bool enabled) {
    enabled_ = enabled;
    pressed_ = false;
    show(enabled ? State::NORMAL : State::DISABLED);
}

void PushButton::setTouchSwallowEnabled(bool swallow) {
    listener_->swallowTouches = swallow;
}

bool PushButton::isTouchSwallowEnabled() const {
    return listener_->swallowTouches;
}

void PushButton::addEventListener(EventKind kind, Listener listener) {
    // Calling an empty std::function would throw, so one is dropped here.
    if (listener) listeners_.emplace_back(kind, std::move(listener));
}

void PushButton::raise(const Event& event) {
    // A listener may remove the button; keep it alive until every listener has run.
    auto keep = shared_from_this();
    // Iterating over a copy lets a listener add others without invalidating the loop; those first
    // hear the next event.
    auto listeners = listeners_;
    for (auto& [kind, fn] : listeners)
        if (kind == event.kind) fn(event);
}

void PushButton::raise(EventKind kind, bool touchInTarget, Vec2 point) {
    raise(Event{kind, touchInTarget, point, this});
}

bool PushButton::checkTouchInSprite_(Vec2 world) {
    if (touchInSprite_) return current_ && current_->getCascadeBoundingBox().containsPoint(world);
    return getCascadeBoundingBox().containsPoint(world);
}

bool PushButton::onTouchBegan(const Touch& touch) {
    if (!enabled_ || !isVisible() || !checkTouchInSprite_(touch.location)) return false;
    tracking_ = true;
    pressed_ = true;
    show(State::PRESSED);
    raise(EventKind::PRESSED, true, touch.location);
    return true;
}

void PushButton::onTouchMoved(const Touch& touch) {
    if (!tracking_) return;
    const bool inside = checkTouchInSprite_(touch.location);
    // Events are sent on crossing the border, not on every move: sliding off raises RELEASED and
    // sliding back raises PRESSED again within one touch.
    if (inside == pressed_) return;
    pressed_ = inside;
    show(inside ? State::PRESSED : State::NORMAL);
    raise(inside ? EventKind::PRESSED : EventKind::RELEASED, inside, touch.location);
}

void PushButton::onTouchEnded(const Touch& touch) {
    if (!tracking_) return;
    tracking_ = false;
    // Tested before show() swaps the picture, since with touchInSprite_ the answer depends on the
    // sprite on display.
    const bool inside = checkTouchInSprite_(touch.location);
    // A RELEASED listener may drop the last outside reference while this function still has
    // CLICKED to raise.
    auto keep = shared_from_this();
    if (pressed_) {
        pressed_ = false;
        show(enabled_ ? State::NORMAL : State::DISABLED);
        raise(EventKind::RELEASED, inside, touch.location);
    }
    if (inside) raise(EventKind::CLICKED, true, touch.location);
}

void PushButton::onTouchCancelled(const Touch& touch) {
    if (!tracking_) return;
    tracking_ = false;
    // A cancelled touch is no tap: the release says it did not end on the button.
    if (pressed_) {
        pressed_ = false;
        show(enabled_ ? State::NORMAL : State::DISABLED);
        raise(EventKind::RELEASED, false, touch.location);
    }
}

void PushButton::onEnter() {
    Node::onEnter();
    // Removing first keeps a single registration if the button enters again. shared_from_this()
    // needs a shared_ptr owner, so the constructor could not do this.
    touches().removeListener(listener_);
    touches().addListener(shared_from_this(), listener_);
}

void PushButton::onExit() {
    touches().removeListener(listener_);
    if (tracking_) {
        // Leaving the scene during a touch resets the button silently: no RELEASED is raised.
        tracking_ = pressed_ = false;
        show(enabled_ ? State::NORMAL : State::DISABLED);
    }
    Node::onExit();
}

}  // namespace engine
