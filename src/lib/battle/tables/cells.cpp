#include "lib/battle/tables/cells.h"

#include <cctype>
#include <cstdlib>

namespace battle {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

template <class F>
void for_each_piece(std::string_view input, std::string_view delimiter, F&& f) {
    if (input.empty() || delimiter.empty()) return;
    size_t start = 0;
    while (true) {
        const size_t at = input.find(delimiter, start);
        if (at == std::string_view::npos) {
            f(input.substr(start));
            return;
        }
        f(input.substr(start, at - start));
        start = at + delimiter.size();
    }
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
    const size_t first = i;
    size_t digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    bool whole = true;
    if (i < t.size() && t[i] == '.') {
        whole = false;
        ++i;
        while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        whole = false;
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exp_digits = 0;
        while (i < t.size() && is_digit(t[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    // Most cells are short whole numbers, which convert exactly without the library.
    if (whole && digits <= 18) {
        long long v = 0;
        for (size_t k = first; k < t.size(); ++k) v = v * 10 + (t[k] - '0');
        return negative ? -double(v) : double(v);
    }
    const std::string copy(t);
    return std::strtod(copy.c_str(), nullptr);
}

std::optional<double> to_number(const cell_text& cell) {
    if (!cell) return std::nullopt;
    return to_number(std::string_view(*cell));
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

double cell_number(const cell_text& cell, double fallback) {
    return to_number(cell).value_or(fallback);
}
std::optional<double> cell_number(const cell_text& cell) {
    return to_number(cell);
}
std::string cell_string(const cell_text& cell) {
    return cell ? *cell : std::string();
}
std::optional<std::string> cell_resource(const cell_text& cell) {
    if (!cell || cell->empty()) return std::nullopt;
    return *cell;
}
std::vector<double> cell_numbers(const cell_text& cell) {
    return cell ? split2num(*cell, "|") : std::vector<double>{};
}
std::vector<std::string> cell_strings(const cell_text& cell) {
    return cell ? split2str(*cell, "|") : std::vector<std::string>{};
}

}  // namespace battle
