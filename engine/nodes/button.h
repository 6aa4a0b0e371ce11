#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/touch.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace engine {

class Button;
using ButtonPtr = std::shared_ptr<Button>;

// A push button of three images: normal, pressed (the normal one when
// missing) and disabled (the normal one when missing), stretched to its
// content size, with an optional title centred on it.
class Button : public Node, public ShaderHolder {
public:
    enum class TextureType { LOCAL, PLIST };
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Button&, TouchEventType)>;
    using ClickCallback = std::function<void(Button&)>;

    Button();
    static ButtonPtr create(const std::string& normal = {}, const std::string& pressed = {},
                            const std::string& disabled = {}, TextureType type = TextureType::LOCAL);

    // The content size follows the normal image unless it was set.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureType type = TextureType::LOCAL);
    void setContentSize(Size size) override;
    // With cap insets the images stretch as nine-slices; set them before loading the textures.
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const { return title_ ? title_->getString() : std::string(); }
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B color);
    const LabelPtr& getTitleRenderer();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // A button that is not bright shows its disabled image, but still takes touches.
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    bool isHighlighted() const { return pressed_; }

    // Whether a point in world coordinates lies on the button.
    bool hitTest(Vec2 world) const;

    void addTouchEventListener(TouchCallback callback) { onTouch_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { onClick_ = std::move(callback); }

    // Touch handling: began answers whether the button takes the touch; a
    // release on the button is a click, a release off it only ends the press.
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);
    void touchCancelled();

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    SpritePtr load(const std::string& name, TextureType type) const;

    SpritePtr normal_, pressedImage_, disabled_;
    LabelPtr title_;
    Rect capInsets_;
    bool sizeSet_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool pressed_ = false;
    bool touching_ = false;
    TouchCallback onTouch_;
    ClickCallback onClick_;
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace engine
