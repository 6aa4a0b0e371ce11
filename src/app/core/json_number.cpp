/*
 * Reads numbers that arrive as JSON numbers or as decimal text. parseNumber decides what counts as
 * a number, and wholeNumber builds on it to get an integer without losing digits. The read
 * functions add the error log on top, and the field functions add the lookup in a record. Failure
 * is an empty optional at every level, so callers can tell it from a real 0.
 */
#include "app/core/json_number.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/base/log.h"

namespace ozu {

namespace {

// strtod also reads hex, "inf" and "nan" and skips leading blanks; the server sends none of them.
bool looksDecimal(const std::string& s) {
    // This filters characters, not grammar: "1-2" passes here and is refused later, when strtod
    // stops at the second sign. Requiring a digit rules out texts such as "-" or "e".
    if (s.empty()) return false;
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E')
            return false;
    }
    return digit;
}

}  // namespace

// Booleans, null, arrays and objects are neither number nor string and give nothing.
std::optional<double> parseNumber(const nlohmann::json& value) {
    if (value.is_number()) {
        double d = value.get<double>();
        // A JSON value built in code can hold infinity or NaN, which must not reach the callers'
        // arithmetic.
        if (std::isfinite(d)) return d;
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const auto& s = value.get_ref<const std::string&>();
    if (!looksDecimal(s)) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // The filter has already refused texts with a zero byte inside, so a zero at end means the
    // whole text was read. "1e999" is well formed but overflows to infinity and is refused here.
    if (!end || *end != '\0' || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<long long> wholeNumber(const nlohmann::json& value) {
    // JSON integers skip the route through double, which is exact only up to 2^53.
    if (value.is_number_integer()) return value.get<long long>();
    auto d = parseNumber(value);
    if (!d) return std::nullopt;
    // "12.9" gives 12 and "-12.9" gives -12. The range test that follows must stay ahead of the
    // final cast, because converting a double that does not fit into a long long is undefined.
    double t = std::trunc(*d);
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    if (t >= 9223372036854775808.0 || t < -9223372036854775808.0) return std::nullopt;
    // Integer text keeps every digit, which a double might not.
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        char* end = nullptr;
        long long n = std::strtoll(s.c_str(), &end, 10);
        // "9007199254740993" is taken from here, as a double would make it end in 992. For "1e3"
        // strtoll stops at the "e", so the result is the cut double, 1000, and not 1.
        if (end && *end == '\0') return n;
    }
    return static_cast<long long>(t);
}

// Null is tested first, so that an absent value is not logged as a bad one. The log line holds the
// offending value as JSON, which shows text in quotes.
std::optional<double> readNumber(const nlohmann::json& value, std::string_view what) {
    if (value.is_null()) return std::nullopt;
    auto d = parseNumber(value);
    if (!d) engine::log("[error] " + std::string(what) + " is not a number: " + value.dump());
    return d;
}

// Text such as "1e30" is a number but too large for a long long, so it is logged with the same
// message as text that is no number.
std::optional<long long> readWhole(const nlohmann::json& value, std::string_view what) {
    if (value.is_null()) return std::nullopt;
    auto n = wholeNumber(value);
    if (!n) engine::log("[error] " + std::string(what) + " is not a number: " + value.dump());
    return n;
}

// The key serves as the name in the log. A key that is present with a null value behaves like a
// missing key.
std::optional<double> readNumberField(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return std::nullopt;
    auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    return readNumber(*it, key);
}

// Differs from readNumberField in the result: a field holding "7.8" gives 7 here and 7.8 there.
std::optional<long long> readWholeField(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return std::nullopt;
    auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    return readWhole(*it, key);
}

}  // namespace ozu
