#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/touch.h"
#include "engine/nodes/label.h"
#include "engine/render/text_input.h"

namespace engine {

class TextField;
using TextFieldPtr = std::shared_ptr<TextField>;

// A one-line text input. It shows its placeholder while empty; attaching
// takes the keyboard focus (edit began), detaching or a line break ends the
// edit (edit ended). The window backend types into it; headless runs and tests
// call insertText themselves.
class TextField : public Node, public TextInputDelegate {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(TextField&, EventType)>;

    TextField();
    ~TextField() override;
    static TextFieldPtr create(const std::string& placeholder = {}, const std::string& fontName = {},
                               float fontSize = 24);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(Color4B color);
    void setTextColor(Color4B color);
    void setFontSize(float size);
    void setFontName(const std::string& font);
    // In characters; 0 or a disabled limit means none.
    void setMaxLength(std::size_t length) { maxLength_ = length; }
    void setMaxLengthEnabled(bool on) { maxLengthEnabled_ = on; }
    void setPasswordEnabled(bool on);
    void setPasswordStyleText(const std::string& symbol);

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return TextInput::instance().delegate() == this; }
    void addEventListener(EventCallback callback) { onEvent_ = std::move(callback); }

    void insertText(std::string_view utf8) override;
    void deleteBackward() override;
    void didDetach() override;

    // A tap inside attaches, one outside detaches; answers whether it was inside.
    bool touchEnded(Vec2 world);
    const LabelPtr& getRenderer() const { return label_; }
    void setContentSize(Size size) override;

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void refresh();
    void fire(EventType type);

    LabelPtr label_;
    std::string text_;
    std::string placeholder_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B placeholderColor_{128, 128, 128, 255};
    std::size_t maxLength_ = 0;
    bool maxLengthEnabled_ = false;
    bool password_ = false;
    std::string passwordSymbol_ = "*";
    bool sizeSet_ = false;
    EventCallback onEvent_;
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace engine
