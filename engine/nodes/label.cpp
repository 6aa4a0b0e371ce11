/*
 * Keeps a text as code points plus a laid-out list of characters, and draws it glyph by glyph in
 * up to three passes: shadow, outline, then the letters themselves. Changes to the text, font, box
 * or line height go through relayout, which rebuilds the layout and the node's content size.
 * Colours, outline and shadow are read at draw time and leave the size alone.
 */
#include "engine/nodes/label.h"

#include "engine/nodes/draw_util.h"
#include "engine/render/renderer.h"
#include "engine/text/bitmap_font.h"
#include "engine/text/ttf_font.h"
#include "engine/text/utf8.h"

namespace engine {

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
    // relayout dereferences font_, so a font has to be in place before any other setter runs.
    setTTFFont({}, 24);
}

LabelPtr Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    auto l = std::make_shared<Label>();
    // The box is filled in before the font and the text are set, so the layouts those two calls
    // run already use these dimensions and alignments.
    l->box_ = {dimensions.width, dimensions.height, hAlign, vAlign};
    l->setTTFFont(fontFile, fontSize);
    l->setString(text);
    return l;
}

LabelPtr Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize) {
    return createWithTTF(text, fontName, fontSize);
}

LabelPtr Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlign hAlign,
                                 float maxLineWidth) {
    auto l = std::make_shared<Label>();
    l->box_.hAlign = hAlign;
    l->box_.width = maxLineWidth;
    l->setBMFont(fntFile);
    l->setString(text);
    return l;
}

void Label::setString(const std::string& text) {
    // Setting the same text again returns early once a layout with lines exists, which also keeps
    // the letter colours. A new text drops them, because they are keyed by position in the old
    // one.
    if (text == text_ && !layout_.lineWidths.empty()) return;
    text_ = text;
    chars_ = utf8ToUtf32(text);
    letterColors_.clear();
    relayout();
}

void Label::setTTFFont(const std::string& fontFile, float fontSize) {
    bitmap_ = false;
    fontFile_ = fontFile;
    fontSize_ = fontSize > 0 ? fontSize : 24;
    // The font is fetched at a whole size while fontSize_ keeps the fraction: 23.6 asks for a font
    // of 24, yet getFontSize still returns 23.6.
    font_ = TtfFont::get(fontFile, static_cast<int>(fontSize_ + 0.5f));
    relayout();
}

void Label::setBMFont(const std::string& fntFile) {
    auto bm = BitmapFont::get(fntFile);
    if (!bm) {
        setTTFFont({}, 24);
        // setTTFFont has just overwritten the name, so it is put back here and getFontFile reports
        // the font that was asked for. bitmap_ stays false, as the label now draws in TrueType.
        fontFile_ = fntFile;
        return;
    }
    bitmap_ = true;
    fontFile_ = fntFile;
    fontSize_ = bm->lineHeight();
    font_ = std::move(bm);
    relayout();
}

void Label::setDimensions(float width, float height) {
    box_.width = width;
    box_.height = height;
    relayout();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
    box_.hAlign = h;
    box_.vAlign = v;
    relayout();
}

void Label::setLineHeight(float height) {
    box_.lineHeight = std::max(0.0f, height);
    relayout();
}

void Label::enableOutline(Color4B color, int width) {
    outlineColor_ = color;
    outlineWidth_ = bitmap_ ? 0 : std::max(0, width);
}

void Label::enableShadow(Color4B color, Vec2 offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::relayout() {
    layout_ = layoutText(chars_, *font_, box_);
    Node::setContentSize({layout_.width, layout_.height});
}

bool Label::hasLetter(std::size_t index) const {
    if (index >= chars_.size()) return false;
    const char32_t ch = chars_[index];
    // 0x3000 is the ideographic space, as blank as the ASCII one.
    return ch != ' ' && ch != '\t' && ch != '\n' && ch != 0x3000;
}

bool Label::setLetterColor(std::size_t index, Color3B color) {
    if (!hasLetter(index)) return false;
    letterColors_[index] = color;
    return true;
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    if (layout_.chars.empty()) return;
    const Color3B tint = getDisplayedColor();
    const RenderEffect* effect = currentEffect();
    auto quad = [&](const Glyph& g, float penX, float lineTop, float dx, float dy, Rgba color) {
        renderer.drawLocalQuad(state.world, g.texture, penX + g.x + dx, lineTop - g.top - g.height + dy,
                               g.width, g.height, g.u0, g.v0, g.u1, g.v1, color, effect);
    };
    Glyph g;
    if (shadow_) {
        // The text's own alpha is folded in so that the shadow fades along with it: alpha 128 for
        // both gives 64 at full opacity. Passing white keeps the node's tint out of the shadow
        // colour.
        const Rgba c = multiply(shadowColor_, Color3B::WHITE, state.opacity * textColor_.a / 255.0f);
        for (const auto& p : layout_.chars) {
            // An outlined letter casts the shadow of its wider outline shape. Where that glyph is
            // not available, the plain one is used instead.
            const bool outlined = outlineWidth_ > 0 && font_->outlineGlyph(p.ch, outlineWidth_, g);
            if (outlined || font_->glyph(p.ch, g))
                quad(g, p.penX, p.lineTop, shadowOffset_.x, shadowOffset_.y, c);
        }
    }
    if (outlineWidth_ > 0) {
        const Rgba c = multiply(outlineColor_, Color3B::WHITE, state.opacity * textColor_.a / 255.0f);
        // All outlines are drawn before the first letter, since a neighbour's outline drawn later
        // could cover a letter already finished.
        for (const auto& p : layout_.chars) {
            if (font_->outlineGlyph(p.ch, outlineWidth_, g)) quad(g, p.penX, p.lineTop, 0, 0, c);
        }
    }
    const Rgba base = multiply(textColor_, tint, state.opacity);
    for (const auto& p : layout_.chars) {
        if (!font_->glyph(p.ch, g)) continue;
        Rgba c = base;
        // The lookup uses the character's position in the text, not its place in the layout list.
        // A letter colour replaces only red, green and blue; the text alpha, the node's tint and
        // the opacity still apply.
        if (auto it = letterColors_.find(p.index); it != letterColors_.end()) {
            c = multiply({it->second.r, it->second.g, it->second.b, textColor_.a}, tint, state.opacity);
        }
        // Bitmap glyphs carry their own colours; the text colour tints them.
        quad(g, p.penX, p.lineTop, 0, 0, c);
    }
}

}  // namespace engine
