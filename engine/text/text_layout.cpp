/*
 * Places text in two passes. The first breaks lines and records each character's pen and line; the
 * second shifts them by the alignment, which needs the final line widths and line count.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

namespace engine {

TextLayout layoutText(std::u32string_view text, const GlyphFont& font, const TextBox& box) {
    TextLayout out;
    out.lineHeight = box.lineHeight > 0 ? box.lineHeight : font.lineHeight();
    // The font's line stands in the middle of a taller (or shorter) line.
    const float lead = (out.lineHeight - font.lineHeight()) / 2;
    struct Pending {
        std::size_t index;
        char32_t ch;
        float x;
        int line;
    };
    std::vector<Pending> pending;
    // One line exists from the start, so empty text is still one line high and max_element has a
    // value to return.
    std::vector<float> widths{0};
    float pen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t ch = text[i];
        if (ch == '\n') {
            widths.push_back(0);
            pen = 0;
            continue;
        }
        const float adv = font.advance(ch);
        // With advances of 10 in a width of 25, the third character would reach 30 and wraps. The
        // pen > 0 test keeps a character wider than the box from leaving an empty line before it.
        if (box.width > 0 && pen > 0 && pen + adv > box.width) {
            widths.push_back(0);
            pen = 0;
        }
        pending.push_back({i, ch, pen, static_cast<int>(widths.size()) - 1});
        pen += adv;
        widths.back() = pen;
    }
    const float lines = static_cast<float>(widths.size());
    const float textHeight = lines * out.lineHeight;
    out.width = box.width > 0 ? box.width : *std::max_element(widths.begin(), widths.end());
    out.height = box.height > 0 ? box.height : textHeight;
    // Measured up from the bottom: text 40 high in a box of 100 starts at 100, 70 or 40.
    const float firstTop = box.vAlign == TextVAlign::TOP      ? out.height
                           : box.vAlign == TextVAlign::CENTER ? (out.height + textHeight) / 2
                                                              : textHeight;
    for (const Pending& p : pending) {
        const float lw = widths[p.line];
        const float start = box.hAlign == TextHAlign::LEFT     ? 0
                            : box.hAlign == TextHAlign::CENTER ? (out.width - lw) / 2
                                                               : out.width - lw;
        out.chars.push_back({p.index, p.ch, start + p.x, firstTop - p.line * out.lineHeight - lead});
    }
    out.lineWidths = std::move(widths);
    return out;
}

}  // namespace engine
