/*
 * Measures and draws characters through SDL_ttf, with one TtfFont per file, face and size. Fonts
 * of different sizes over the same file share a Face, which at() switches to the wanted size and
 * outline before each use. The pointer from at() therefore has the right state only until the next
 * at() on that face, and has to be fetched anew for each call into the library. Advances and
 * glyphs are kept per font, so switching the face does not lose them.
 */
#include "engine/text/ttf_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/asset_paths.h"
#include "engine/text/font_settings.h"

namespace engine {
namespace {

bool ensureTtf() {
    // Tried once per process; a library already started elsewhere counts as ready.
    static bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

}  // namespace

// Owns one TTF_Font and remembers the size and outline it is set to, so that at() switches only on
// a change.
class TtfFont::Face {
public:
    static std::shared_ptr<Face> get(const std::string& file, int index, int size) {
        static std::map<std::pair<std::string, int>, std::weak_ptr<Face>> faces;
        auto& slot = faces[{file, index}];
        // The size is no part of the key: a face found here may stand at another size until at()
        // sets it. The weak pointer lets the face close with its last font.
        if (auto found = slot.lock()) return found;
        TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, index);
        if (!font) return nullptr;
        TTF_SetFontKerning(font, 0);
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        auto face = std::make_shared<Face>(font, size);
        slot = face;
        return face;
    }

    Face(TTF_Font* font, int size) : font_(font), size_(size) {}
    ~Face() {
        // A face can outlive the library, and a font must not be closed after TTF_Quit.
        if (TTF_WasInit()) TTF_CloseFont(font_);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Each switch empties the face's own glyph cache; the fonts keep what they drew.
    TTF_Font* at(int size, int outline) {
        // size_ changes only when the switch succeeds, so a failed one is tried again at the next
        // call.
        if (size != size_ && TTF_SetFontSize(font_, size) == 0) size_ = size;
        if (outline != outline_) {
            TTF_SetFontOutline(font_, outline);
            outline_ = outline;
        }
        return font_;
    }

private:
    TTF_Font* font_;
    int size_;
    int outline_ = 0;
};

std::shared_ptr<TtfFont> TtfFont::get(const std::string& name, int size) {
    // Clamped before the key is made, so sizes 600 and 512 share one font.
    size = std::clamp(size, 1, 512);
    std::string file = name.empty() ? std::string() : resolveAsset(name);
    int face = 0;
    if (file.empty()) {
        file = defaultFont().file;
        face = defaultFont().face;
    }
    static std::map<std::tuple<std::string, int, int>, std::weak_ptr<TtfFont>> fonts;
    // The key holds the resolved file, so different names that fall back to the default share a
    // font.
    auto key = std::make_tuple(file, face, size);
    if (auto found = fonts[key].lock()) return found;
    // make_shared cannot reach the private constructor.
    std::shared_ptr<TtfFont> font(new TtfFont(file, face, size));
    fonts[key] = font;
    return font;
}

TtfFont::TtfFont(const std::string& file, int face, int size) : size_(size) {
    if (ensureTtf()) face_ = Face::get(file, face, size);
    if (!face_) {
        logOnce("missing-font:" + file, "missing font " + file);
        // Without a face the line height is a quarter more than the size: 20 gives 25.
        lineHeight_ = std::round(size * 1.25f);
        return;
    }
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(at(0)));
}

TtfFont::~TtfFont() = default;

TTF_Font* TtfFont::at(int outline) const {
    return face_ ? face_->at(size_, outline) : nullptr;
}

float TtfFont::advance(char32_t ch) const {
    if (ch == '\n') return 0;
    if (auto it = advances_.find(ch); it != advances_.end()) return it->second;
    // The width used when the face is absent or has no metrics: at size 20, 10 for ASCII and 20
    // for the rest.
    float width = ch < 0x80 ? std::round(size_ * 0.5f) : static_cast<float>(size_);
    if (TTF_Font* font = at(0)) {
        int minx, maxx, miny, maxy, adv = 0;
        if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &adv) == 0)
            width = static_cast<float>(adv);
    }
    advances_.emplace(ch, width);
    return width;
}

bool TtfFont::glyph(char32_t ch, Glyph& out) {
    return render(0, ch, out);
}

bool TtfFont::outlineGlyph(char32_t ch, int width, Glyph& out) {
    return width > 0 && render(width, ch, out);
}

namespace {

// White at every alpha, index by index: the palette every glyph shares.
const Texture::Palette& whiteOfEveryAlpha() {
    static const Texture::Palette palette = [] {
        auto colours = std::make_shared<std::vector<std::uint32_t>>(256);
        for (std::uint32_t a = 0; a < 256; ++a) {
            // Copied as bytes, so the order in memory is red, green, blue, alpha on any machine.
            const std::uint8_t bytes[4] = {255, 255, 255, static_cast<std::uint8_t>(a)};
            std::memcpy(&(*colours)[a], bytes, 4);
        }
        return Texture::Palette(std::move(colours));
    }();
    return palette;
}

}  // namespace

bool TtfFont::render(int outline, char32_t ch, Glyph& out) {
    // Blank characters, the ideographic space U+3000 among them, get no texture.
    if (!face_ || ch == ' ' || ch == '\t' || ch == '\n' || ch == 0x3000) return false;
    const auto key = std::make_pair(ch, outline);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        out = it->second;
        // Glyphs that came out empty are remembered too, and answer false without another drawing
        // attempt.
        return out.texture != nullptr;
    }
    Glyph g;
    // This may set the shared face to outline 0, so at(outline) has to come after it. The advance
    // is the plain glyph's, which keeps outline and fill in step.
    g.advance = advance(ch);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(at(outline), ch, SDL_Color{255, 255, 255, 255});
    if (raw) {
        // RGBA32 fixes the byte order, so alpha is the fourth byte of each texel below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (rgba && rgba->w > 0 && rgba->h > 0) {
            // A glyph is white; only its coverage is kept, a byte a texel naming white of that alpha.
            std::vector<std::uint8_t> coverage(static_cast<std::size_t>(rgba->w) * rgba->h);
            bool any = false;
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                // Rows are pitch bytes apart, which can be more than four times the width.
                const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x) {
                    const std::uint8_t alpha = row[x * 4 + 3];
                    coverage[static_cast<std::size_t>(y) * rgba->w + x] = alpha;
                    any = any || alpha != 0;
                }
            }
            SDL_UnlockSurface(rgba);
            if (any) {
                auto texture = Texture::indexed(rgba->w, rgba->h, std::move(coverage), whiteOfEveryAlpha());
                g.texture = texture.get();
                g.u1 = g.v1 = 1;
                // The outlined surface grows by the width on every side.
                g.x = static_cast<float>(-outline);
                g.top = static_cast<float>(-outline);
                g.width = static_cast<float>(rgba->w);
                g.height = static_cast<float>(rgba->h);
                // The glyph holds a bare pointer; this entry keeps its texture alive as long as
                // the font.
                textures_[key] = std::move(texture);
            }
        }
        if (rgba) SDL_FreeSurface(rgba);
    }
    glyphs_[key] = g;
    out = g;
    return g.texture != nullptr;
}

}  // namespace engine
