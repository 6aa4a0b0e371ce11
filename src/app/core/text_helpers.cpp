/*
 * Cuts, measures, splits and joins UTF-8 text, reads hexadecimal colours and draws random
 * identifiers. The cutting and measuring functions walk a byte position forward by utf8CharSize,
 * which gives at least 1 anywhere inside the text, so their loops always end. Two function-local
 * statics keep state between calls and take no lock: the random engine of generateUUID and the
 * width cache of rollingWidthPerWorld.
 */
#include "app/core/text_helpers.h"

#include <map>
#include <random>

#include "app/core/cell_functions.h"
#include "engine/nodes/label.h"

namespace ozu {
namespace {

// Bytes 0x80 to 0xBF, whose top two bits are 10, can only follow a lead byte.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Skips `count` characters from byte `pos`; stops at the end.
std::size_t skipChars(std::string_view text, std::size_t pos, int count) {
    for (int i = 0; i < count; ++i) {
        const std::size_t size = utf8CharSize(text, pos);
        // A size of 0 means the end of the text, so a count larger than the text cannot loop on in
        // place.
        if (size == 0) break;
        pos += size;
    }
    return pos;
}

// Characters are numbered from 1: start 3 skips two of them, while 0 and negative numbers skip
// none.
std::size_t startByte(std::string_view text, int start) {
    return skipChars(text, 0, start > 1 ? start - 1 : 0);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::size_t utf8CharSize(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The range of the lead byte gives the length: 0xE5 lies between 0xE0 and 0xEF and asks for 3
    // bytes.
    const std::size_t want = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // ASCII and stray continuation bytes arrive here with 1; 0xF5 and above begin no UTF-8
    // character.
    if (want == 1 || lead > 0xF4) return 1;
    // Has to come before the loop, which reads up to byte pos + want - 1.
    if (pos + want > text.size()) return 1;
    for (std::size_t k = 1; k < want; ++k)
        if (!isContinuation(static_cast<unsigned char>(text[pos + k]))) return 1;
    return want;
}

std::size_t utf8len(std::string_view str) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < str.size(); pos += utf8CharSize(str, pos)) ++count;
    return count;
}

std::string utf8str(std::string_view str, int start, int num) {
    const std::size_t from = startByte(str, start);
    // Neither position can pass the end, so substr does not throw and a start beyond the text
    // gives an empty string.
    const std::size_t to = skipChars(str, from, num);
    return std::string(str.substr(from, to - from));
}

// With maxLen 7 and three 3-byte characters, the second passes (3 + 3 + 1 = 7) and the third does
// not (6 + 3 + 1 = 10), so 6 bytes come back.
std::string setUtf8MaxLen(std::string_view str, std::size_t maxLen) {
    for (std::size_t pos = 0; pos < str.size();) {
        const std::size_t size = utf8CharSize(str, pos);
        // One past the character's last byte, counted from 1.
        if (pos + size + 1 > maxLen) return std::string(str.substr(0, pos));
        pos += size;
    }
    return std::string(str);
}

double getTextLen(std::string_view str) {
    double width = 0;
    for (std::size_t pos = 0; pos < str.size();) {
        const std::size_t size = utf8CharSize(str, pos);
        width += size == 3 ? 1.0 : 0.5;
        pos += size;
    }
    return width;
}

std::string getTextstr(std::string_view str, int start, double num) {
    const std::size_t from = startByte(str, start);
    std::size_t to = from;
    double left = num;
    // With num in steps of 0.5, at least 1 is left whenever the loop goes on, so a wide character
    // still fits. ASCII text with num 3 gives five characters: 3, 2.5, 2, 1.5, 1, then 0.5 stops
    // it.
    while (left > 0.5 && to < str.size()) {
        const std::size_t size = utf8CharSize(str, to);
        left -= size == 3 ? 1.0 : 0.5;
        to += size;
    }
    return std::string(str.substr(from, to - from));
}

std::vector<std::string> splitByPattern(std::string_view str, char splitChar) {
    if (str.empty()) return {std::string()};
    return split(str, std::string_view(&splitChar, 1));
}

std::string joinStrings(const std::vector<std::string>& strs, std::string_view splitChar) {
    std::string out;
    for (std::size_t i = 0; i < strs.size(); ++i) {
        if (i > 0) out += splitChar;
        out += strs[i];
    }
    return out;
}

std::optional<engine::Color4B> hex2color4b(std::string_view hex, bool alpha) {
    if (hex.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : hex) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        // Eight digits fill the 32 bits and a ninth pushes the first one out. "FF8000" gives red
        // 255, green 128, blue 0; read with alpha, the same digits give red 0, green 255, blue
        // 128, alpha 0.
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    const auto byte = [value](int shift) { return static_cast<std::uint8_t>((value >> shift) & 0xFF); };
    if (alpha) return engine::Color4B{byte(24), byte(16), byte(8), byte(0)};
    return engine::Color4B{byte(16), byte(8), byte(0), 255};
}

std::string generateUUID() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint64_t hi = generator();
    std::uint64_t lo = generator();
    // These are bits 12 to 15, printed as the first digit of the third group.
    hi = (hi & ~0xF000ull) | 0x4000ull;                         // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10xx
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    const auto put = [&](std::uint64_t v, int nibbles) {
        // Prints the lowest digits of v, highest first, so callers shift the wanted part down and
        // need not mask off what lies above it.
        for (int i = nibbles - 1; i >= 0; --i) out.push_back(DIGITS[(v >> (4 * i)) & 0xF]);
    };
    put(hi >> 32, 8);
    out.push_back('-');
    put(hi >> 16, 4);
    out.push_back('-');
    put(hi, 4);
    out.push_back('-');
    put(lo >> 48, 4);
    out.push_back('-');
    put(lo, 12);
    return out;
}

float rollingWidthPerWorld(const std::string& fontName, float fontSize) {
    static std::map<std::string, float> cache;
    const std::string key = fontName + std::to_string(static_cast<long long>(fontSize));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto label = engine::Label::createWithTTF("ABCDEFGHIJKLMNopqrstuvwxyz1234567890", fontName, fontSize);
    // The sample has 36 characters, so a twelfth of its width is that of three average ones.
    const float width = label->getContentSize().width / 12;
    cache[key] = width;
    return width;
}

}  // namespace ozu
