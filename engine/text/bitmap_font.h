#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/glyph_font.h"

namespace engine {

// A bitmap font in the text .fnt format: "common" gives the line height,
// "page" the images (next to the .fnt file), "char" the glyph boxes.
class BitmapFont : public GlyphFont {
public:
    // Shared per file; nothing (logged once) when it cannot be read.
    static std::shared_ptr<BitmapFont> get(const std::string& name);
    // Parses .fnt text; page files are taken relative to `directory`.
    static std::shared_ptr<BitmapFont> parse(const std::string& text, const std::string& directory);

    float lineHeight() const override { return lineHeight_; }
    float advance(char32_t ch) const override;
    bool glyph(char32_t ch, Glyph& out) override;
    bool outlineGlyph(char32_t, int, Glyph&) override { return false; }
    float base() const { return base_; }
    bool hasGlyph(char32_t ch) const { return chars_.count(ch) > 0; }

private:
    struct Char {
        float x, y, width, height, xoffset, yoffset, xadvance;
        int page;
    };
    float lineHeight_ = 0;
    float base_ = 0;
    std::vector<TexturePtr> pages_;
    std::map<char32_t, Char> chars_;
};

}  // namespace engine
