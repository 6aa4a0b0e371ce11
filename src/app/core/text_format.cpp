/*
 * Fills printf-style placeholders from a list of typed values, taken in order. formatText splits
 * the pattern into literal text and placeholders; fill turns each value into the type its
 * conversion needs and hands a rebuilt format for that one value to snprintf through print. The
 * pattern itself is not passed to snprintf, which keeps the argument's type matched to the
 * conversion. A mismatch in number or kind is logged, and the whole pattern comes back unfilled.
 */
#include "app/core/text_format.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include "app/core/cell_functions.h"
#include "engine/base/log.h"
#include "framework/node_text.h"

namespace ozu {
namespace {

// "%-08.2f" splits into flags "-0", width "8", precision ".2" and conversion 'f'.
struct Placeholder {
    std::string flags;
    std::string width;
    std::string precision;  // with its dot
    char conversion = 0;
};

std::optional<double> asNumber(const FormatArg& arg) {
    if (const auto* i = std::get_if<long long>(&arg)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&arg)) return *d;
    return parseNumber(std::string_view(std::get<std::string>(arg)));
}

std::string asText(const FormatArg& arg) {
    if (const auto* i = std::get_if<long long>(&arg)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&arg)) return numberText(*d);
    return std::get<std::string>(arg);
}

// `format` must hold one conversion that fits T. The first snprintf only measures; the second
// writes, with one extra byte for the ending null that resize then drops.
template <typename T>
std::string print(const std::string& format, T value) {
    const int n = std::snprintf(nullptr, 0, format.c_str(), value);
    if (n < 0) return {};
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), value);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// "3,000", "-1,234,567": a whole number written with its groups, as the screens show amounts.
bool isGroupedWhole(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma > 3) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Commas must stand at the first one's place and every fourth place after it: in
        // "1,234,567" at 1 and 5.
        const bool atComma = i >= comma && (i - comma) % 4 == 0;
        if (atComma ? text[i] != ',' : !(text[i] >= '0' && text[i] <= '9')) return false;
    }
    // The last group must be full: "1,234" has 4 characters from the comma on, "1,23" has 3 and is
    // refused.
    return (text.size() - comma) % 4 == 0;
}

// One placeholder filled; nothing when the value does not fit it.
std::optional<std::string> fill(const Placeholder& placeholder, const FormatArg& arg) {
    const std::string head = "%" + placeholder.flags + placeholder.width + placeholder.precision;
    switch (placeholder.conversion) {
        case 'd':
        case 'i':
        case 'u':
            // A grouped amount keeps its groups in a decimal placeholder ("已收益%d").
            if (const auto* text = std::get_if<std::string>(&arg); text && isGroupedWhole(*text)) {
                const bool left = placeholder.flags.find('-') != std::string::npos;
                // Printed as text, so only the width and left alignment carry over: %8d with
                // "3,000" gives three spaces, then 3,000.
                return print("%" + std::string(left ? "-" : "") + placeholder.width + "s", text->c_str());
            }
            [[fallthrough]];
        case 'x':
        case 'X':
        case 'c': {
            const auto n = asNumber(arg);
            // 9.2e18 lies just under the largest long long, so the cast below can't overflow; it
            // cuts toward zero, 3.9 to 3.
            if (!n || !std::isfinite(*n) || std::fabs(*n) > 9.2e18) return std::nullopt;
            const auto whole = static_cast<long long>(*n);
            if (placeholder.conversion == 'c') {
                if (whole < 0 || whole > 255) return std::nullopt;
                return print(head + "c", static_cast<int>(whole));
            }
            // i and u print as d, so a negative value keeps its sign even in %u.
            const char conv =
                placeholder.conversion == 'i' || placeholder.conversion == 'u' ? 'd' : placeholder.conversion;
            return print(head + "ll" + conv, whole);
        }
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'e':
        case 'E': {
            const auto n = asNumber(arg);
            if (!n) return std::nullopt;
            return print(head + placeholder.conversion, *n);
        }
        case 's':
            return print(head + "s", asText(arg).c_str());
        default:
            return std::nullopt;
    }
}

bool isFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string formatText(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    std::size_t next = 0;
    // Gives up the partly built text: the caller gets the pattern itself.
    const auto refuse = [&](const std::string& why) {
        engine::log("formatText: " + why + " in \"" + std::string(pattern) + "\"");
        return std::string(pattern);
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out.push_back(pattern[i]);
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        Placeholder placeholder;
        std::size_t j = i + 1;
        while (j < pattern.size() && isFlag(pattern[j])) placeholder.flags.push_back(pattern[j++]);
        while (j < pattern.size() && isAsciiDigit(pattern[j])) placeholder.width.push_back(pattern[j++]);
        if (j < pattern.size() && pattern[j] == '.') {
            // The dot is stored too, so the limit of 3 below allows two digits.
            placeholder.precision.push_back(pattern[j++]);
            while (j < pattern.size() && isAsciiDigit(pattern[j]))
                placeholder.precision.push_back(pattern[j++]);
        }
        // Widths past two digits are no translation's; they would only make huge texts.
        if (placeholder.width.size() > 2 || placeholder.precision.size() > 3)
            return refuse("placeholder too wide");
        if (j >= pattern.size()) return refuse("unfinished placeholder");
        // Length letters are not parsed: in "%ld" the l is taken as the conversion, and fill
        // refuses it.
        placeholder.conversion = pattern[j];
        if (next >= args.size()) return refuse("more placeholders than values");
        const auto filled = fill(placeholder, args[next]);
        if (!filled)
            return refuse(std::string("value ") + std::to_string(next + 1) + " does not fit %" +
                          placeholder.conversion);
        out += *filled;
        ++next;
        // j is at the conversion letter; the loop's own step moves past it.
        i = j;
    }
    if (next != args.size()) return refuse("more values than placeholders");
    return out;
}

// Appends month, day and hour in the device's local time as two-digit texts: "03", "05", "07" for
// 5 March, 7 o'clock. As texts they keep the leading zero in a %s.
void appendMonthDayHour(long long seconds, std::vector<FormatArg>& out) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    for (int v : {tm.tm_mon + 1, tm.tm_mday, tm.tm_hour}) {
        char part[8];
        std::snprintf(part, sizeof part, "%02d", v);
        out.emplace_back(std::string(part));
    }
}

}  // namespace ozu
