/*
 * Holds the out-of-line writers of JSON text: doubles in the library's dump form, recorded numbers
 * too large for the inline path or not finite, and quoted strings. Each writes at a raw cursor
 * without checking for room and returns the end of its text, so the room must be there beforehand.
 */
#include "lib/battle/entity/json_text.h"

#include <nlohmann/json.hpp>

namespace battle::json_text {

char* write_json_double(char* p, double v) {
    if (std::fabs(v) < 1e15) {
        const auto whole = static_cast<long long>(v);
        // Negative zero equals whole 0 but must keep its sign, so it falls through to the library
        // call, which writes -0.0.
        if (static_cast<double>(whole) == v && (whole != 0 || !std::signbit(v))) {
            p = write_int(p, whole);
            std::memcpy(p, ".0", 2);
            return p + 2;
        }
    } else if (!std::isfinite(v)) {
        std::memcpy(p, "null", 4);
        return p + 4;
    }
    return nlohmann::detail::to_chars(p, p + max_number_chars, v);
}

char* write_kept_large(char* p, double v) {
    const double t = system::floor_whole(v * 100 + 1e-7);
    if (std::fabs(t) < 1e12) return write_cents(p, static_cast<long long>(t));
    return write_number(p, t / 100 + 0.0);
}

char* write_string(char* p, std::string_view s) {
    *p++ = '"';
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                *p++ = '\\';
                *p++ = '"';
                break;
            case '\\':
                *p++ = '\\';
                *p++ = '\\';
                break;
            case '\n':
                *p++ = '\\';
                *p++ = 'n';
                break;
            case '\r':
                *p++ = '\\';
                *p++ = 'r';
                break;
            case '\t':
                *p++ = '\\';
                *p++ = 't';
                break;
            default:
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    std::memcpy(p, "\\u00", 4);
                    p[4] = hex[c >> 4];
                    p[5] = hex[c & 15];
                    p += 6;
                } else {
                    *p++ = ch;
                }
        }
    }
    *p++ = '"';
    return p;
}

}  // namespace battle::json_text
