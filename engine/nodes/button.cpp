/*
 * Turns touches into presses and clicks and draws the image that fits the state. onEnter registers
 * a listener that forwards to the touch methods, and onExit ends a running press and removes it.
 * touching_ says that a touch is being followed, while pressed_ says that the finger is on the
 * button now and selects the pressed image. The images and the title are not child nodes: the
 * button sizes, colours and draws them itself.
 */
#include "engine/nodes/button.h"

#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
}

ButtonPtr Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                         TextureType type) {
    auto b = std::make_shared<Button>();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

SpritePtr Button::load(const std::string& name, TextureType type) const {
    // No name means no image; the callers and draw test for null.
    if (name.empty()) return nullptr;
    SpritePtr s;
    // Both dimensions must be positive to get a nine-slice. The insets are read only here, so
    // images already loaded do not change with them.
    if (capInsets_.size.width > 0 && capInsets_.size.height > 0) {
        auto nine = std::make_shared<NineSliceSprite>();
        nine->setCapInsets(capInsets_);
        s = nine;
    } else {
        s = Sprite::create();
    }
    if (type == TextureType::PLIST) {
        s->setSpriteFrame(name);
    } else {
        s->setTexture(name);
    }
    s->setStretchToContentSize(true);
    return s;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureType type) {
    normal_ = load(normal, type);
    pressedImage_ = load(pressed, type);
    disabled_ = load(disabled, type);
    // Calls the Node version on purpose: the button's own setContentSize would set sizeSet_, and
    // later textures could no longer change the size. Without a normal image the current size
    // stays.
    if (!sizeSet_ && normal_) Node::setContentSize(normal_->getContentSize());
    // The pressed and disabled images take the button's size, whatever their own is, so the button
    // does not jump when its state changes.
    for (auto* s : {&normal_, &pressedImage_, &disabled_}) {
        if (*s) (*s)->setContentSize(getContentSize());
    }
}

void Button::setContentSize(Size size) {
    sizeSet_ = true;
    Node::setContentSize(size);
    for (auto* s : {&normal_, &pressedImage_, &disabled_}) {
        if (*s) (*s)->setContentSize(size);
    }
}

const LabelPtr& Button::getTitleRenderer() {
    // Made on first use, so a button without a title carries no label; draw and getTitleText
    // accept a null title_.
    if (!title_) title_ = Label::createWithTTF({}, {}, 24, {}, TextHAlign::CENTER, TextVAlign::CENTER);
    return title_;
}

void Button::setTitleText(const std::string& text) {
    getTitleRenderer()->setString(text);
}

void Button::setTitleFontName(const std::string& font) {
    // The object expression is evaluated before the arguments since C++17, so title_ already
    // exists when its size is read. The font setters each keep the other value.
    getTitleRenderer()->setTTFFont(font, title_->getFontSize());
}

void Button::setTitleFontSize(float size) {
    getTitleRenderer()->setTTFFont(title_->getFontFile(), size);
}

void Button::setTitleColor(Color3B color) {
    // Color3B has no alpha, so the title's present one is carried over.
    const Color4B old = getTitleRenderer()->getTextColor();
    title_->setTextColor({color.r, color.g, color.b, old.a});
}

bool Button::hitTest(Vec2 world) const {
    // Testing in the button's own space leaves a plain box from 0,0 to the content size.
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    return Rect{0, 0, s.width, s.height}.containsPoint(local);
}

bool Button::touchBegan(Vec2 world) {
    // False refuses the touch and leaves touching_ unset, so the later touch methods do nothing.
    if (!enabled_ || !isVisible() || !hitTest(world)) return false;
    touching_ = pressed_ = true;
    if (onTouch_) onTouch_(*this, TouchEventType::BEGAN);
    return true;
}

void Button::touchMoved(Vec2 world) {
    if (!touching_) return;
    // The press follows the finger: sliding off shows the normal image, sliding back presses
    // again, and a release there still clicks.
    pressed_ = hitTest(world);
    if (onTouch_) onTouch_(*this, TouchEventType::MOVED);
}

void Button::touchEnded(Vec2 world) {
    if (!touching_) return;
    // Cleared before the handlers run. If one removes the button, onExit calls touchCancelled,
    // which then finds no touch and sends no CANCELED after ENDED.
    touching_ = pressed_ = false;
    // A click handler may remove the button; keep it alive until it returns.
    auto self = shared_from_this();
    // enabled_ is tested again because the button may have been disabled during the press; that
    // release reports CANCELED and no click. For a click, the touch handler gets ENDED before the
    // click handler runs.
    if (hitTest(world) && enabled_) {
        if (onTouch_) onTouch_(*this, TouchEventType::ENDED);
        if (onClick_) onClick_(*this);
    } else if (onTouch_) {
        onTouch_(*this, TouchEventType::CANCELED);
    }
}

void Button::touchCancelled() {
    // Makes the call harmless without a touch, which onExit relies on.
    if (!touching_) return;
    touching_ = pressed_ = false;
    if (onTouch_) onTouch_(*this, TouchEventType::CANCELED);
}

void Button::onEnter() {
    Node::onEnter();
    // Built once and used again each time the button enters. The lambdas hold a plain this, since
    // a shared pointer would make the button and its listener keep each other alive.
    if (!listener_) {
        listener_ = std::make_shared<TouchListener>();
        listener_->swallowTouches = true;
        listener_->onBegan = [this](const Touch& t) { return touchBegan(t.location); };
        listener_->onMoved = [this](const Touch& t) { touchMoved(t.location); };
        listener_->onEnded = [this](const Touch& t) { touchEnded(t.location); };
        listener_->onCancelled = [this](const Touch&) { touchCancelled(); };
    }
    // shared_from_this requires the button to be owned by a shared_ptr, as create arranges.
    Director::getInstance().getTouchDispatcher().addListener(shared_from_this(), listener_);
}

void Button::onExit() {
    // A button leaving in mid-press reports CANCELED, so the owner's handler sees the end of each
    // press it saw begin.
    touchCancelled();
    if (listener_) Director::getInstance().getTouchDispatcher().removeListener(listener_);
    Node::onExit();
}

void Button::draw(Renderer& renderer, const DrawState& state) {
    Sprite* image = normal_.get();
    // Disabled comes before pressed. When the wanted image is missing, the choice falls through: a
    // disabled button without a disabled image shows the pressed one while pressed, otherwise the
    // normal one.
    if ((!enabled_ || !bright_) && disabled_)
        image = disabled_.get();
    else if (pressed_ && pressedImage_)
        image = pressedImage_.get();
    if (image) {
        // Passed on at each draw because the image has no parent to take colour or shader from.
        image->setColor(getDisplayedColor());
        image->setShaderProgram(getShaderProgram());
        image->draw(renderer, state);
    }
    if (title_ && !title_->getString().empty()) {
        const Size s = getContentSize();
        const Size t = title_->getContentSize();
        // Half the difference of the sizes centres the title: a button of 200 by 60 with a title
        // of 80 by 24 gives an offset of 60, 18. A title larger than the button gets a negative
        // offset and sticks out evenly on both sides.
        const AffineTransform at =
            state.world * AffineTransform::translation((s.width - t.width) / 2, (s.height - t.height) / 2);
        title_->setColor(getDisplayedColor());
        title_->draw(renderer, {at, state.opacity});
    }
}

}  // namespace engine
