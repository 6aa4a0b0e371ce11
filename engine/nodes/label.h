#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/nodes/shader_program.h"
#include "engine/scene/node.h"
#include "engine/text/text_layout.h"

namespace engine {

class GlyphFont;
class Label;
using LabelPtr = std::shared_ptr<Label>;

// Text in a TrueType or a bitmap font, anchored at its centre. Its content
// size is the laid-out text (or its dimensions); metrics come from the font
// alone, so the same text always gets the same size.
class Label : public Node, public ShaderHolder {
public:
    Label();

    // A font name that is no readable file uses the default font (font_settings.h).
    static LabelPtr createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                  Size dimensions = {}, TextHAlign hAlign = TextHAlign::LEFT,
                                  TextVAlign vAlign = TextVAlign::TOP);
    static LabelPtr createWithSystemFont(const std::string& text, const std::string& fontName,
                                         float fontSize);
    // A bitmap font that cannot be read falls back to the default TrueType font at 24.
    static LabelPtr createWithBMFont(const std::string& fntFile, const std::string& text,
                                     TextHAlign hAlign = TextHAlign::LEFT, float maxLineWidth = 0);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const { return chars_.size(); }

    void setTTFFont(const std::string& fontFile, float fontSize);
    void setBMFont(const std::string& fntFile);
    bool isBitmapFont() const { return bitmap_; }
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    void setFontSize(float size) { setTTFFont(fontFile_, size); }

    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return {box_.width, box_.height}; }
    void setMaxLineWidth(float width) { setDimensions(width, box_.height); }
    void setAlignment(TextHAlign h, TextVAlign v);
    void setHorizontalAlignment(TextHAlign h) { setAlignment(h, box_.vAlign); }
    void setVerticalAlignment(TextVAlign v) { setAlignment(box_.hAlign, v); }
    TextHAlign getHorizontalAlignment() const { return box_.hAlign; }
    TextVAlign getVerticalAlignment() const { return box_.vAlign; }

    // TrueType only; a width of 0 or less removes the outline.
    void enableOutline(Color4B color, int width);
    void disableOutline() { enableOutline(outlineColor_, 0); }
    int getOutlineWidth() const { return outlineWidth_; }
    Color4B getOutlineColor() const { return outlineColor_; }
    void enableShadow(Color4B color = {0, 0, 0, 128}, Vec2 offset = {2, -2});
    void disableShadow() { shadow_ = false; }
    bool isShadowEnabled() const { return shadow_; }

    // The character at a position of the text (UTF-8 characters, spaces
    // included) drawn in its own colour. False, and nothing changes, for a
    // position with no glyph (a space, a line break, past the end).
    bool setLetterColor(std::size_t index, Color3B color);
    bool hasLetter(std::size_t index) const;
    // The colour a position was given; nothing when it draws in the label's own.
    std::optional<Color3B> getLetterColor(std::size_t index) const {
        auto it = letterColors_.find(index);
        return it == letterColors_.end() ? std::nullopt : std::optional<Color3B>(it->second);
    }
    void clearLetterColors() { letterColors_.clear(); }

    // A line height of 0 or less gives back the font's own.
    void setLineHeight(float height);
    float getLineHeight() const { return layout_.lineHeight; }
    std::size_t getLineCount() const { return layout_.lineWidths.size(); }

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void relayout();

    std::string text_;
    std::u32string chars_;
    bool bitmap_ = false;
    std::string fontFile_;
    float fontSize_ = 24;
    std::shared_ptr<GlyphFont> font_;
    TextBox box_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 128};
    Vec2 shadowOffset_{2, -2};
    std::map<std::size_t, Color3B> letterColors_;
    TextLayout layout_;
};

}  // namespace engine
