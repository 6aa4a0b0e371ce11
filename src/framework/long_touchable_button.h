#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/nodes/push_button.h"

namespace ozu {

// A push button that also reports a finger held on it: one long-touch event 0.2 seconds after
// touch-down, unless the finger moved more than 10 points first.
class LongTouchableButton : public engine::PushButton {
public:
    static constexpr std::string_view LONG_TOUCH_EVENT = "LONG_TOUCH_EVENT";
    static constexpr float LONG_TOUCH_INTERVAL = 0.2f;
    static constexpr float LONG_TOUCH_THRESHOLD = 10;

    static std::shared_ptr<LongTouchableButton> create(const Images& images, const Options& options = {});

    void setLongTouchEnabled(bool enabled) { longTouchEnabled_ = enabled; }
    bool isLongTouchEnabled() const { return longTouchEnabled_; }
    // Listeners hear touchInTarget true and the touch-down point.
    void onLongTouch(Listener listener);
    void addLongTouchEventListener(Listener listener) { onLongTouch(std::move(listener)); }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    bool isTouchHold() const { return isTouchHold_; }
    bool isLongTouched() const { return isLongTouched_; }

protected:
    // Repeating holds raise an event on every interval.
    virtual bool repeats() const { return false; }
    void endHold();

    bool isLongTouched_ = false;

private:
    void fire();

    bool longTouchEnabled_ = true;
    bool isTouchHold_ = false;
    engine::Vec2 touchDown_;
    std::vector<Listener> longTouchListeners_;
};

// A long-touch button that may repeat its long touch while held, clicks only when no long touch
// happened during the touch, and always ends an inside release with a touch-end event.
class MultiFuncButton : public LongTouchableButton {
public:
    static constexpr std::string_view CLICKED_EVENT = "CLICKED_EVENT";
    static constexpr std::string_view PRESSED_EVENT = "PRESSED_EVENT";
    static constexpr std::string_view RELEASE_EVENT = "RELEASE_EVENT";
    static constexpr std::string_view TOUCH_END_EVENT = "TOUCH_END_EVENT";

    static std::shared_ptr<MultiFuncButton> create(const Images& images, const Options& options = {});

    void setLongTouchRepeat(bool repeat) { isLongTouchRepeat_ = repeat; }
    bool isLongTouchRepeat() const { return isLongTouchRepeat_; }
    void onClick(Listener listener) { onButtonClicked(std::move(listener)); }
    void addClickEventListener(Listener listener) { onClick(std::move(listener)); }
    void onTouchEnd(Listener listener);
    void addTouchEndEventListener(Listener listener) { onTouchEnd(std::move(listener)); }

protected:
    bool repeats() const override { return isLongTouchRepeat_; }
    void raise(const Event& event) override;

private:
    bool isLongTouchRepeat_ = false;
    std::vector<Listener> touchEndListeners_;
};

}  // namespace ozu
