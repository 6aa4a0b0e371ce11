#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/touch.h"
#include "engine/nodes/sprite.h"

namespace engine {

class PushButton;
using PushButtonPtr = std::shared_ptr<PushButton>;

struct PushButtonImages {
    std::string normal;
    std::string pressed;   // the normal image when empty
    std::string disabled;  // the normal image when empty
};

struct PushButtonOptions {
    // The hit test uses the current image's box instead of the button's whole box.
    bool touchInSprite = false;
};

enum class PushButtonEventKind { PRESSED, RELEASED, CLICKED };

struct PushButtonEvent {
    PushButtonEventKind kind = PushButtonEventKind::PRESSED;
    bool touchInTarget = false;
    Vec2 point;  // the touch point, world coordinates
    PushButton* target = nullptr;
};

// A button of three images (normal, pressed, disabled) that reports pressed, released and clicked
// events. `touchInTarget` says whether the touch is on the button at that moment. A name that
// begins with "#" is an atlas frame, any other an image file.
class PushButton : public Node {
public:
    enum class State { NORMAL, PRESSED, DISABLED };
    using EventKind = PushButtonEventKind;

    using Images = PushButtonImages;
    using Options = PushButtonOptions;
    using Event = PushButtonEvent;
    using Listener = std::function<void(const Event&)>;

    PushButton();
    ~PushButton() override;
    static PushButtonPtr create(const Images& images, const Options& options = {});
    static PushButtonPtr create(const std::string& image, const Options& options = {});
    // Second construction step for subclasses made with make_shared.
    void init(const Images& images, const Options& options = {});
    const Images& images() const { return images_; }

    void setButtonImage(State state, const std::string& name);
    const std::string& getImage(State state) const;
    // The sprite shown now.
    const SpritePtr& getImageSprite() const { return current_; }

    void setButtonEnabled(bool enabled);
    bool isButtonEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }
    // Swallowing is on by default; off lets the nodes below hear the same touch.
    void setTouchSwallowEnabled(bool swallow);
    bool isTouchSwallowEnabled() const;
    bool isTouchInSprite() const { return touchInSprite_; }

    // Listeners run in the order added.
    void addEventListener(EventKind kind, Listener listener);
    void onButtonPressed(Listener l) { addEventListener(EventKind::PRESSED, std::move(l)); }
    void onButtonRelease(Listener l) { addEventListener(EventKind::RELEASED, std::move(l)); }
    void onButtonClicked(Listener l) { addEventListener(EventKind::CLICKED, std::move(l)); }

    // The hit test, asked at touch-down and at every later phase: whether a world point belongs
    // to the button. Subclasses replace it (pixel tests of irregular pictures).
    virtual bool checkTouchInSprite_(Vec2 world);

    // The touch phases, as the dispatcher delivers them; subclasses extend them.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);

    void onEnter() override;
    void onExit() override;

protected:
    // Every event goes through here, so a subclass can hold one back or add its own after it.
    virtual void raise(const Event& event);
    void raise(EventKind kind, bool touchInTarget, Vec2 point);
    void show(State state);

private:
    SpritePtr makeSprite(const std::string& name) const;

    Images images_;
    bool touchInSprite_ = false;
    bool enabled_ = true;
    bool pressed_ = false;
    bool tracking_ = false;
    SpritePtr current_;
    std::string shownName_;
    std::shared_ptr<TouchListener> listener_;
    std::vector<std::pair<EventKind, Listener>> listeners_;
};

}  // namespace engine
