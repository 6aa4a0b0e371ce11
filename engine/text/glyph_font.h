#pragma once

#include <string>

#include "engine/render/texture.h"

namespace engine {

// One drawable glyph: a texture region placed relative to the pen, y up from
// the line's top. Glyph textures are white; labels tint them.
struct Glyph {
    const Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float x = 0;    // left edge from the pen position
    float top = 0;  // top edge below the line's top (positive down)
    float width = 0, height = 0;
    float advance = 0;
};

// What a label lays text out with: TrueType or bitmap.
class GlyphFont {
public:
    virtual ~GlyphFont() = default;
    virtual float lineHeight() const = 0;
    virtual float advance(char32_t ch) const = 0;
    // False when the font has nothing to draw for it (spaces, missing glyphs).
    virtual bool glyph(char32_t ch, Glyph& out) = 0;
    // The same glyph grown by an outline of the given width; false when the
    // font cannot outline (bitmap fonts).
    virtual bool outlineGlyph(char32_t ch, int width, Glyph& out) = 0;
};

}  // namespace engine
