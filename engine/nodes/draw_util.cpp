/*
 * Paints a solid quad whose colour is hashed from a name, so nothing has to be stored to get the
 * same colour again. Debug builds then lay the name out in a box of the quad's size and draw it in
 * black at the same alpha.
 */
#include "engine/nodes/draw_util.h"

#include <cstdint>

#include "engine/render/renderer.h"
#ifdef OZU_DEBUG
#include "engine/text/text_layout.h"
#include "engine/text/ttf_font.h"
#include "engine/text/utf8.h"
#endif

namespace engine {

Rgba placeholderColor(std::string_view name) {
    // This is the 32-bit FNV-1a hash, which relies on unsigned multiplication wrapping. Reading
    // the bytes as unsigned char keeps those above 127 from being sign-extended.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Seven bits from a different byte of the hash feed each channel, which puts it between 64 and
    // 191.
    return {static_cast<std::uint8_t>(64 + (h & 0x7F)), static_cast<std::uint8_t>(64 + ((h >> 8) & 0x7F)),
            static_cast<std::uint8_t>(64 + ((h >> 16) & 0x7F)), 255};
}

void drawPlaceholder(Renderer& renderer, const AffineTransform& world, Size size, std::string_view name,
                     float opacity) {
    if (size.width <= 0 || size.height <= 0) return;
    Rgba c = placeholderColor(name);
    c.a = static_cast<std::uint8_t>(255 * opacity + 0.5f);
    renderer.drawLocalQuad(world, nullptr, 0, 0, size.width, size.height, 0, 0, 1, 1, c);
#ifdef OZU_DEBUG
    auto font = TtfFont::get({}, 12);
    const auto text = utf8ToUtf32(name);
    const TextLayout layout =
        layoutText(text, *font, {size.width, size.height, TextHAlign::CENTER, TextVAlign::CENTER});
    for (const auto& ch : layout.chars) {
        Glyph g;
        if (!font->glyph(ch.ch, g)) continue;
        renderer.drawLocalQuad(world, g.texture, ch.penX + g.x, ch.lineTop - g.top - g.height, g.width,
                               g.height, g.u0, g.v0, g.u1, g.v1, Rgba{0, 0, 0, c.a});
    }
#endif
}

}  // namespace engine
