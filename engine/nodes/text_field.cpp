/*
 * Keeps a line of UTF-8 text and shows it through an inner label, as itself, as a mask or as a
 * placeholder. Keyboard focus belongs to the shared TextInput, which holds one delegate at a time;
 * taps attach or detach this field, and typed text arrives through insertText and deleteBackward.
 * Edits count characters in UTF-32, and changes to text or style go through refresh so the label
 * stays in step.
 */
#include "engine/nodes/text_field.h"

#include "engine/input/touch_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/text/utf8.h"

namespace engine {

TextField::TextField() : label_(Label::createWithTTF({}, {}, 24, {}, TextHAlign::LEFT, TextVAlign::CENTER)) {
    setAnchorPoint({0.5f, 0.5f});
}

TextField::~TextField() {
    // TextInput was given a plain pointer to this field, so it must let go before the object is
    // gone.
    TextInput::instance().forget(this);
}

TextFieldPtr TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    auto f = std::make_shared<TextField>();
    f->label_->setTTFFont(fontName, fontSize);
    f->setPlaceHolder(placeholder);
    return f;
}

void TextField::refresh() {
    if (text_.empty()) {
        label_->setString(placeholder_);
        label_->setTextColor(placeholderColor_);
    } else if (password_) {
        std::string masked;
        // One symbol per code point, not per byte: a password of three accented letters stored in
        // six bytes shows three symbols.
        for (std::size_t i = 0, n = utf8ToUtf32(text_).size(); i < n; ++i) masked += passwordSymbol_;
        label_->setString(masked);
        label_->setTextColor(textColor_);
    } else {
        label_->setString(text_);
        label_->setTextColor(textColor_);
    }
    // Calls the base version on purpose: this class's own setContentSize would set sizeSet_ and
    // stop the field from following its text.
    if (!sizeSet_) Node::setContentSize(label_->getContentSize());
}

void TextField::setContentSize(Size size) {
    sizeSet_ = true;
    Node::setContentSize(size);
    label_->setDimensions(size.width, size.height);
}

// Line breaks are removed here, so "a\nb" becomes "ab", whereas in insertText a break ends the
// edit. No event is fired for text set by the program.
void TextField::setString(const std::string& text) {
    std::u32string chars = utf8ToUtf32(text);
    std::erase(chars, U'\n');
    if (maxLengthEnabled_ && maxLength_ > 0 && chars.size() > maxLength_) chars.resize(maxLength_);
    text_ = utf32ToUtf8(chars);
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextField::setPlaceHolderColor(Color4B color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setTextColor(Color4B color) {
    textColor_ = color;
    refresh();
}

void TextField::setFontSize(float size) {
    label_->setTTFFont(label_->getFontFile(), size);
    refresh();
}

void TextField::setFontName(const std::string& font) {
    label_->setTTFFont(font, label_->getFontSize());
    refresh();
}

void TextField::setPasswordEnabled(bool on) {
    password_ = on;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& symbol) {
    passwordSymbol_ = symbol.empty() ? "*" : symbol;
    refresh();
}

void TextField::fire(EventType type) {
    if (onEvent_) onEvent_(*this, type);
}

void TextField::attachWithIME() {
    // Tapping a field that already has the focus must not announce a second start of editing.
    if (isAttached()) return;
    TextInput::instance().attach(this);
    fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (isAttached()) TextInput::instance().detach();
}

// The end of an edit is reported from this callback and not from detachWithIME, so the event
// follows TextInput's own notice.
void TextField::didDetach() {
    fire(EventType::DETACH_WITH_IME);
}

// With a limit of 5 and "abc" in the field, inserting "defg\nxy" has room for two characters: the
// text becomes "abcde", INSERT_TEXT fires once, and the break then detaches. The "xy" is dropped.
void TextField::insertText(std::string_view utf8) {
    // One line: a line break ends the edit, the text before it is kept.
    const auto nl = utf8.find('\n');
    const std::string_view part = utf8.substr(0, nl);
    if (!part.empty()) {
        std::u32string chars = utf8ToUtf32(text_);
        std::u32string add = utf8ToUtf32(part);
        if (maxLengthEnabled_ && maxLength_ > 0) {
            const std::size_t room = chars.size() >= maxLength_ ? 0 : maxLength_ - chars.size();
            if (add.size() > room) add.resize(room);
        }
        // A full field changes nothing and fires no INSERT_TEXT, though a line break still ends
        // the edit.
        if (!add.empty()) {
            text_ = utf32ToUtf8(chars + add);
            refresh();
            fire(EventType::INSERT_TEXT);
        }
    }
    if (nl != std::string_view::npos) detachWithIME();
}

void TextField::deleteBackward() {
    std::u32string chars = utf8ToUtf32(text_);
    if (chars.empty()) return;
    // Removes a whole code point, so a multi-byte character is never cut in the middle.
    chars.pop_back();
    text_ = utf32ToUtf8(chars);
    refresh();
    fire(EventType::DELETE_BACKWARD);
}

bool TextField::touchEnded(Vec2 world) {
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    const bool inside = Rect{0, 0, s.width, s.height}.containsPoint(local);
    if (inside) {
        attachWithIME();
    } else {
        detachWithIME();
    }
    return inside;
}

void TextField::onEnter() {
    Node::onEnter();
    if (!listener_) {
        listener_ = std::make_shared<TouchListener>();
        // Taps anywhere are heard (a tap elsewhere ends the edit) and none is swallowed.
        listener_->hitTestBounds = false;
        listener_->onBegan = [](const Touch&) { return true; };
        // The field owns the listener, so the callback captures a plain this; a shared pointer
        // would form a cycle and keep the field alive.
        listener_->onEnded = [this](const Touch& t) { touchEnded(t.location); };
    }
    // shared_from_this needs a field already owned by a shared_ptr, which is why registration
    // happens here and not in the constructor.
    Director::getInstance().getTouchDispatcher().addListener(shared_from_this(), listener_);
}

void TextField::onExit() {
    // Gives up the focus before leaving, so typing does not go on into a field that is off stage.
    detachWithIME();
    if (listener_) Director::getInstance().getTouchDispatcher().removeListener(listener_);
    Node::onExit();
}

void TextField::draw(Renderer& renderer, const DrawState& state) {
    const Size s = getContentSize();
    const Size t = label_->getContentSize();
    label_->setColor(getDisplayedColor());
    // Centres the label vertically: a field 40 high with a label 24 high shifts it up by 8.
    label_->draw(renderer,
                 {state.world * AffineTransform::translation(0, (s.height - t.height) / 2), state.opacity});
}

}  // namespace engine
