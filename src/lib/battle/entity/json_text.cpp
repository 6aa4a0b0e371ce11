#include "lib/battle/entity/json_text.h"

namespace battle::json_text {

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
