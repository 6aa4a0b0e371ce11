/*
 * Reads numbers and lists out of the text of table cells without throwing on malformed text.
 * parseNumber() is strict and judges a whole text, and splitToNumber() applies it to each part
 * between delimiters. parseNumberArray() is the loose counterpart, which picks integers out of
 * whatever surrounds them.
 */
#include "app/core/cell_functions.h"

#include <charconv>

namespace ozu {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    bool negative = false;
    // The sign is taken off by hand because from_chars refuses a leading '+'. Only one is removed,
    // so "+-5" fails on the '-' left behind.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Validate the exact shape first: from_chars alone would accept exponents and stop early.
    size_t digits = 0;
    size_t dots = 0;
    for (char c : s) {
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++dots;
        } else {
            return std::nullopt;
        }
    }
    // ".5" and "5." pass, while a lone "." or "-" has no digit and "1.2.3" has too many dots.
    if (digits == 0 || dots > 1) return std::nullopt;
    // Most cells are short whole numbers, which convert exactly without the library.
    if (dots == 0 && digits <= 18) {
        long long whole = 0;
        for (char c : s) whole = whole * 10 + (c - '0');
        return negative ? -double(whole) : double(whole);
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return negative ? -value : value;
}

// "a,,b," cut at "," gives "a", "", "b" and "": a delimiter at the end still opens a last, empty
// part.
std::vector<std::string> split(std::string_view text, std::string_view delim) {
    std::vector<std::string> out;
    if (text.empty() || delim.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(delim, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + delim.size();
    }
}

// "1,x,,3" gives 1 and 3, so an index in the result need not match the part's position in the
// text.
std::vector<double> splitToNumber(std::string_view text, std::string_view delim) {
    std::vector<double> out;
    if (text.empty() || delim.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(delim, start);
        std::string_view part = text.substr(start, at == std::string_view::npos ? text.npos : at - start);
        if (auto n = parseNumber(part)) out.push_back(*n);
        if (at == std::string_view::npos) return out;
        start = at + delim.size();
    }
}

// "[3,-4] --5 6" gives 3, -4 and 6. A dot only separates runs, so "1.5" gives 1 and 5, and "1-2"
// gives 1 and -2.
std::vector<int64_t> parseNumberArray(std::string_view text) {
    std::vector<int64_t> out;
    size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && isDigit(text[end])) ++end;
        size_t minus = 0;
        while (minus < i && text[i - 1 - minus] == '-') ++minus;
        // "--5" is no number; a run too long for 64 bits neither.
        if (minus <= 1) {
            int64_t value = 0;
            auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, value);
            // The digits are read as a positive number and negated afterwards, so the lowest
            // 64-bit value is dropped as too long.
            if (ec == std::errc() && ptr == text.data() + end) out.push_back(minus == 1 ? -value : value);
        }
        i = end;
    }
    return out;
}

}  // namespace ozu
