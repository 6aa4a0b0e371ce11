#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// Conversions of reals to whole numbers. Numbers come from requests, reports and tables that
// nobody checked for size; a plain cast of a real that does not fit is undefined.
namespace battle {

// The real as an int, truncated towards zero like a cast; NaN gives 0, and reals beyond the
// range of int give its ends.
constexpr int to_int(double v) noexcept {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The same for 64 bits.
constexpr int64_t to_int64(double v) noexcept {
    if (!(v == v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// to_int(std::ceil(v)) without the rounding call: inside the range of int, the cast
// truncates and one compare rounds up; NaN and the ends go the long way.
constexpr int ceil_int(double v) noexcept {
    if (v > -2147483648.0 && v < 2147483647.0) {
        const int t = static_cast<int>(v);
        return t + (static_cast<double>(t) < v ? 1 : 0);
    }
    if (!(v == v)) return 0;
    return v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// The frame `delay` frames after `frame`; a delay too long for the clock ends at its last frame.
constexpr int frame_after(int frame, double delay) noexcept {
    const int64_t f = static_cast<int64_t>(frame) + to_int(delay);
    if (f > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (f < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// The real when it is a whole number from lo to hi; nothing otherwise.
inline std::optional<int64_t> whole_in(double v, int64_t lo, int64_t hi) {
    if (!std::isfinite(v) || v != std::trunc(v)) return std::nullopt;
    // 2^63 itself is a double but no int64.
    if (v >= 9223372036854775808.0 || v < -9223372036854775808.0) return std::nullopt;
    const auto n = static_cast<int64_t>(v);
    if (n < lo || n > hi) return std::nullopt;
    return n;
}

}  // namespace battle
