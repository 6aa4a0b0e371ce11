/*
 * Checks text byte by byte as strict UTF-8 and then judges its code points. The decoder is the
 * base: the sent-text check refuses whatever it cannot decode, and the length is counted only for
 * text that passed that check.
 */
#include "devserver/dev_text.h"

namespace ozu::dev {

std::optional<std::vector<char32_t>> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t size = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // This bound keeps the loop below from reading past the end when a sequence is cut short.
        if (size == 0 || i + size > text.size()) return std::nullopt;
        // The mask strips the length bits of the lead byte. For C3 A9 the size is 2, C3 & 1F is 3,
        // and (3 << 6) | 29 gives E9.
        char32_t cp = size == 1 ? lead : lead & (0x7F >> size);
        for (std::size_t k = 1; k < size; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not characters.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[size] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
        out.push_back(cp);
        i += size;
    }
    return out;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

bool isSentText(const std::string& text, bool lines) {
    const std::optional<std::vector<char32_t>> points = decodeUtf8(text);
    if (!points) return false;
    // Only '\n' is let in, so a tab or the '\r' of a "\r\n" is refused even with lines set.
    for (char32_t cp : *points)
        if (isControl(cp) && !(lines && cp == U'\n')) return false;
    return true;
}

std::optional<std::size_t> plainLength(const std::string& text) {
    if (!isSentText(text, false)) return std::nullopt;
    // Counts code points, not bytes. The second decode cannot fail, since isSentText has just
    // decoded the same text.
    return decodeUtf8(text)->size();
}

}  // namespace ozu::dev
