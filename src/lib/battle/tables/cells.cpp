#include "lib/battle/tables/cells.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "lib/battle/config/checked.h"

namespace battle {

namespace {

bool is_blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Every whole number up to 2^53 and every power of ten up to 1e22 is a double exactly.
constexpr uint64_t max_exact = uint64_t(1) << 53;
constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

template <class F>
void for_each_piece(std::string_view input, std::string_view delimiter, F&& f) {
    if (input.empty() || delimiter.empty()) return;
    // Cells are cut at one character nearly always, and their pieces are short: a plain
    // walk finds it faster than a library search.
    auto find_one = [&](size_t from) {
        for (size_t k = from; k < input.size(); ++k)
            if (input[k] == delimiter[0]) return k;
        return std::string_view::npos;
    };
    const bool one_char = delimiter.size() == 1;
    size_t start = 0;
    while (true) {
        const size_t at = one_char ? find_one(start) : input.find(delimiter, start);
        if (at == std::string_view::npos) {
            f(input.substr(start));
            return;
        }
        f(input.substr(start, at - start));
        start = at + delimiter.size();
    }
}

// Apart from the common path, whose calls then need no room for a string.
[[gnu::noinline]] double library_number(std::string_view text) {
    const std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
}

}  // namespace

std::optional<double> to_number(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && is_blank(text[b])) ++b;
    while (e > b && is_blank(text[e - 1])) --e;
    const std::string_view t = text.substr(b, e - b);
    // Validate the decimal grammar ourselves: strtod would also take hex, inf and nan.
    size_t i = 0;
    const bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // The digits as one whole number: exact up to 19 digits, after which it is not used.
    uint64_t mantissa = 0;
    size_t digits = 0;
    auto digit = [&](char c) {
        ++digits;
        mantissa = mantissa * 10 + uint64_t(c - '0');
    };
    while (i < t.size() && is_digit(t[i])) digit(t[i++]);
    int scale = 0;  // the power of ten the digits are multiplied by
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i])) digit(t[i++]), --scale;
    }
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool down = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exp_digits = 0;
        int exponent = 0;
        while (i < t.size() && is_digit(t[i])) {
            if (exponent < 1000) exponent = exponent * 10 + (t[i] - '0');
            ++i, ++exp_digits;
        }
        if (exp_digits == 0) return std::nullopt;
        scale += down ? -exponent : exponent;
    }
    if (i != t.size()) return std::nullopt;
    // Digits and power of ten both exact as doubles: one multiplication or division rounds
    // correctly, to the number the library would read. Anything else goes to the library.
    if (digits <= 19 && mantissa <= max_exact && scale >= -22 && scale <= 22) {
        const double m = double(mantissa);
        const double v = scale < 0 ? m / powers_of_ten[-scale] : m * powers_of_ten[scale];
        return negative ? -v : v;
    }
    return library_number(t);
}

std::optional<double> to_number(cell_ref cell) {
    if (!cell) return std::nullopt;
    return to_number(*cell);
}

std::vector<std::string> split2str(std::string_view input, std::string_view delimiter) {
    std::vector<std::string> out;
    for_each_piece(input, delimiter, [&](std::string_view p) { out.emplace_back(p); });
    return out;
}

std::vector<double> split2num(std::string_view input, std::string_view delimiter) {
    std::vector<double> out;
    for_each_piece(input, delimiter, [&](std::string_view p) {
        if (auto n = to_number(p)) out.push_back(*n);
    });
    return out;
}

std::vector<num_or_str> split2num_str(std::string_view input, std::string_view delimiter) {
    std::vector<num_or_str> out;
    for_each_piece(input, delimiter, [&](std::string_view p) {
        if (auto n = to_number(p))
            out.emplace_back(*n);
        else
            out.emplace_back(std::string(p));
    });
    return out;
}

double cell_number(cell_ref cell, double fallback) {
    return to_number(cell).value_or(fallback);
}
std::optional<double> cell_number(cell_ref cell) {
    return to_number(cell);
}
std::string cell_string(cell_ref cell) {
    return cell ? std::string(*cell) : std::string();
}
std::optional<std::string> cell_resource(cell_ref cell) {
    if (!cell || (*cell).empty()) return std::nullopt;
    return std::string(*cell);
}
std::vector<double> cell_numbers(cell_ref cell) {
    return cell ? split2num(*cell, "|") : std::vector<double>{};
}
std::vector<std::string> cell_strings(cell_ref cell) {
    return cell ? split2str(*cell, "|") : std::vector<std::string>{};
}
std::vector<int> int_list(cell_ref cell) {
    std::vector<int> out;
    if (!cell) return out;
    for_each_piece(*cell, "|", [&](std::string_view p) {
        if (auto n = to_number(p)) out.push_back(to_int(*n));
    });
    return out;
}

}  // namespace battle
