/*
 * Turns JSON values and text into long long and multiplies or adds such numbers, giving an empty
 * optional instead of a wrapped, rounded or partly read value.
 */
#include "devserver/dev_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ozu::dev {

std::optional<long long> wholeNumber(std::string_view text) {
    std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    // A lone "-" leaves no digits and is refused; "-0" passes and gives 0, while "-07" fails on
    // its leading zero.
    if (digits.empty() || (digits[0] == '0' && digits.size() > 1)) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    long long n = 0;
    // Past 64 bits from_chars reports a range error instead of clamping.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

std::optional<long long> wholeNumber(const nlohmann::json& value) {
    // is_number_integer is also true for unsigned values, so this case has to come first:
    // otherwise 2^63 would reach the plain get<long long> below and wrap.
    if (value.is_number_unsigned()) {
        // Unsigned only past the signed range, which get<long long> would wrap.
        const auto n = value.get<unsigned long long>();
        if (n > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(n);
    }
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^53: past it a double no longer tells neighbouring whole numbers apart.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9'007'199'254'740'992.0)
            return std::nullopt;
        return static_cast<long long>(d);
    }
    if (value.is_string()) return wholeNumber(std::string_view(value.get_ref<const std::string&>()));
    return std::nullopt;
}

std::optional<long long> checkedProduct(long long a, long long b) {
    long long out = 0;
    // The builtin returns true on overflow and still stores the wrapped product, so out counts
    // only after this test.
    if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
    return out;
}

std::optional<long long> checkedSum(long long a, long long b) {
    long long out = 0;
    if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
    return out;
}

}  // namespace ozu::dev
