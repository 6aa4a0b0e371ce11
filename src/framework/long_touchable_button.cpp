/*
 * Adds a timed hold to the push button. A touch-down starts a timer under HOLD_KEY, and fire()
 * reports the long touch while isTouchHold_ is set; moving too far, lifting or cancelling ends the
 * hold. MultiFuncButton reads isLongTouched_ in raise() to drop the click of a touch that was
 * long. That flag is cleared only by the next touch-down, so it still stands when the release is
 * handled.
 */
#include "framework/long_touchable_button.h"

#include <cmath>

namespace ozu {
namespace {

constexpr const char* HOLD_KEY = "long_touch";

}  // namespace

std::shared_ptr<LongTouchableButton> LongTouchableButton::create(const Images& images,
                                                                 const Options& options) {
    auto button = std::make_shared<LongTouchableButton>();
    button->init(images, options);
    return button;
}

void LongTouchableButton::onLongTouch(Listener listener) {
    if (listener) longTouchListeners_.push_back(std::move(listener));
}

void LongTouchableButton::fire() {
    if (!isTouchHold_) return;
    isLongTouched_ = true;
    // A listener may release the button or add another listener, so the button is kept alive and a
    // copy of the list is walked.
    auto keep = shared_from_this();
    auto listeners = longTouchListeners_;
    for (auto& l : listeners) l(Event{EventKind::PRESSED, true, touchDown_, this});
}

void LongTouchableButton::endHold() {
    isTouchHold_ = false;
    unschedule(HOLD_KEY);
}

bool LongTouchableButton::onTouchBegan(const engine::Touch& touch) {
    if (!PushButton::onTouchBegan(touch)) return false;
    touchDown_ = touch.location;
    isLongTouched_ = false;
    if (longTouchEnabled_) {
        isTouchHold_ = true;
        if (repeats()) {
            schedule([this](float) { fire(); }, LONG_TOUCH_INTERVAL, HOLD_KEY);
        } else {
            scheduleOnce([this](float) { fire(); }, LONG_TOUCH_INTERVAL, HOLD_KEY);
        }
    }
    return true;
}

void LongTouchableButton::onTouchMoved(const engine::Touch& touch) {
    // Each axis is checked alone: a move of (9, 9) keeps the hold, (11, 0) ends it, and coming
    // back does not restart it.
    if (isTouchHold_ && (std::fabs(touch.location.x - touchDown_.x) > LONG_TOUCH_THRESHOLD ||
                         std::fabs(touch.location.y - touchDown_.y) > LONG_TOUCH_THRESHOLD))
        endHold();
    PushButton::onTouchMoved(touch);
}

void LongTouchableButton::onTouchEnded(const engine::Touch& touch) {
    // endHold still uses the button after the base class has handled the release, during which the
    // last other reference may go.
    auto keep = shared_from_this();
    PushButton::onTouchEnded(touch);
    endHold();
}

void LongTouchableButton::onTouchCancelled(const engine::Touch& touch) {
    auto keep = shared_from_this();
    PushButton::onTouchCancelled(touch);
    endHold();
}

std::shared_ptr<MultiFuncButton> MultiFuncButton::create(const Images& images, const Options& options) {
    auto button = std::make_shared<MultiFuncButton>();
    button->init(images, options);
    return button;
}

void MultiFuncButton::onTouchEnd(Listener listener) {
    if (listener) touchEndListeners_.push_back(std::move(listener));
}

void MultiFuncButton::raise(const Event& event) {
    if (event.kind != EventKind::CLICKED) {
        LongTouchableButton::raise(event);
        return;
    }
    // Only the click is held back; the touch-end listeners get the same CLICKED event either way.
    if (!isLongTouched_) LongTouchableButton::raise(event);
    auto keep = shared_from_this();
    auto listeners = touchEndListeners_;
    for (auto& l : listeners) l(event);
}

}  // namespace ozu
