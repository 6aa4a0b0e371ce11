#pragma once

#include <string_view>
#include <vector>

#include "engine/text/glyph_font.h"

namespace engine {

enum class TextHAlign { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlign { TOP = 0, CENTER = 1, BOTTOM = 2 };

struct TextBox {
    float width = 0;   // 0: as wide as the longest line, no wrapping
    float height = 0;  // 0: as tall as the lines
    TextHAlign hAlign = TextHAlign::LEFT;
    TextVAlign vAlign = TextVAlign::TOP;
    float lineHeight = 0;  // 0: the font's own; else each line this high, its text centred in it
};

// Where each character's pen stands, in the box's coordinates (origin at the
// bottom-left, y up). Lines break at "\n" and, in a box with a width, before
// any character that would pass its right edge.
struct TextLayout {
    struct Placed {
        std::size_t index;  // position of the character in the text
        char32_t ch;
        float penX;
        float lineTop;
    };
    std::vector<Placed> chars;
    std::vector<float> lineWidths;
    float width = 0, height = 0, lineHeight = 0;
};

TextLayout layoutText(std::u32string_view text, const GlyphFont& font, const TextBox& box);

}  // namespace engine
