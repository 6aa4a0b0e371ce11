/*
 * Walks the text one UTF-8 character at a time, decoding each to its code point, and returns false
 * at the first one that is broken or not allowed; empty text passes.
 */
#include "app/core/sent_text.h"

namespace ozu {

bool isSentText(std::string_view text, bool lines) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t size = lead < 0x80           ? 1
                                 : (lead >> 5) == 0x6  ? 2
                                 : (lead >> 4) == 0xE  ? 3
                                 : (lead >> 3) == 0x1E ? 4
                                                       : 0;
        if (size == 0 || i + size > text.size()) return false;
        // The shift leaves the lead byte's value bits: for size 3, 0x7F >> 3 is 0x0F, so 0xE4
        // gives 4.
        char32_t cp = size == 1 ? lead : lead & (0x7F >> size);
        for (std::size_t k = 1; k < size; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Least code point for each size; refuses overlong forms, such as 0xC0 0x80 for 0.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[size] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
        if (control && !(lines && cp == U'\n')) return false;
        i += size;
    }
    return true;
}

}  // namespace ozu
