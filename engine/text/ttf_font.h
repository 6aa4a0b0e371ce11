#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text/glyph_font.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A TrueType font at one size. Kerning and hinting are off so that a text's
// size depends on nothing but the font file, the size and the text.
// Without a readable font file it still measures (half the size for ASCII,
// the full size for anything wider) but draws nothing.
class TtfFont : public GlyphFont {
public:
    // Shared per file, face and size. A name that is no readable file takes the default font.
    static std::shared_ptr<TtfFont> get(const std::string& name, int size);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    float lineHeight() const override { return lineHeight_; }
    float advance(char32_t ch) const override;
    bool glyph(char32_t ch, Glyph& out) override;
    bool outlineGlyph(char32_t ch, int width, Glyph& out) override;
    bool usable() const { return face_ != nullptr; }

    // One open face per font file and face index, shared by every size and outline width: a
    // large face (the CJK default) costs half a megabyte and a millisecond or two per open.
    class Face;

private:
    TtfFont(const std::string& file, int face, int size);
    // The shared face at this font's size and the outline width; null without a face.
    TTF_Font* at(int outline) const;
    bool render(int outline, char32_t ch, Glyph& out);

    int size_;
    std::shared_ptr<Face> face_;
    float lineHeight_ = 0;
    // Asked for every letter of every layout; the face answers only at its current size.
    mutable std::unordered_map<char32_t, float> advances_;
    std::map<std::pair<char32_t, int>, std::shared_ptr<Texture>> textures_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
};

}  // namespace engine
