#pragma once

#include <map>
#include <memory>
#include <string>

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
    bool usable() const { return font_ != nullptr; }

private:
    TtfFont(const std::string& file, int face, int size);
    bool render(TTF_Font* font, char32_t ch, int outline, Glyph& out);
    TTF_Font* outlineFont(int width);

    std::string file_;
    int face_;
    int size_;
    TTF_Font* font_ = nullptr;
    std::map<int, TTF_Font*> outlineFonts_;
    float lineHeight_ = 0;
    std::map<std::pair<char32_t, int>, std::shared_ptr<Texture>> textures_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
};

}  // namespace engine
