#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "lib/battle/system/hundredths.h"

// Pieces of JSON text written through a raw cursor: a report is mostly short numbers, and
// going through std::string or a stream for each piece costs more than writing them. Each
// writer puts its text at p and returns its end; the caller keeps max_number_chars of room
// at p, and a number's writer may write a few bytes past the end it returns.
namespace battle::json_text {

// Longest text write_number makes.
constexpr size_t max_number_chars = 32;

// "00" "01" ... "99": two digits per step.
inline constexpr auto digit_pairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

inline int digit_count(uint64_t v) {
    int n = 1;
    for (;;) {
        if (v < 10) return n;
        if (v < 100) return n + 1;
        if (v < 1000) return n + 2;
        if (v < 10000) return n + 3;
        v /= 10000;
        n += 4;
    }
}

// Quotients by multiplying and shifting, exact over the ranges given (checked for every value):
// the compiler does the same for a plain division, but not in code it lays out as rarely run,
// where a division costs a dozen cycles or more.
constexpr uint32_t div100(uint32_t v) {  // v < 43,690
    return (v * 5243u) >> 19;
}
constexpr uint32_t div10000(uint32_t v) {  // v < 100,000,000
    return static_cast<uint32_t>((static_cast<uint64_t>(v) * 109951163u) >> 40);
}
constexpr uint32_t div100_wide(uint32_t v) {  // every v
    return static_cast<uint32_t>((static_cast<uint64_t>(v) * 1374389535u) >> 37);
}

// "0" to "999", each in the first bytes of four, its length in the last: the numbers of a
// report's commands follow no pattern a branch on their length could learn.
inline constexpr auto small_numbers = [] {
    std::array<std::array<char, 4>, 1000> t{};
    for (int i = 0; i < 1000; ++i) {
        const int n = i < 10 ? 1 : i < 100 ? 2 : 3;
        for (int k = n - 1, v = i; k >= 0; --k, v /= 10) t[i][k] = static_cast<char>('0' + v % 10);
        t[i][3] = static_cast<char>(n);
    }
    return t;
}();

// The one to four digits of v < 10000.
inline char* write_small(char* p, uint32_t v) {
    // Most numbers of a report have at most four digits: ids, codes, frames, positions.
    if (v < 1000) {
        // All four bytes at once; the last lies past the number, where the next text goes.
        const auto& e = small_numbers[v];
        std::memcpy(p, e.data(), 4);
        return p + e[3];
    }
    const uint32_t hi = div100(v), lo = v - hi * 100;
    std::memcpy(p, digit_pairs.data() + 2 * hi, 2);
    std::memcpy(p + 2, digit_pairs.data() + 2 * lo, 2);
    return p + 4;
}

// The four digits of v < 10000, leading zeros kept.
inline char* write_four(char* p, uint32_t v) {
    const uint32_t hi = div100(v), lo = v - hi * 100;
    std::memcpy(p, digit_pairs.data() + 2 * hi, 2);
    std::memcpy(p + 2, digit_pairs.data() + 2 * lo, 2);
    return p + 4;
}

// The decimal digits of v, as std::to_chars writes them.
inline char* write_uint(char* p, uint64_t v) {
    if (v < 10000) return write_small(p, static_cast<uint32_t>(v));
    // Skill, model and buff ids have eight digits.
    if (v < 100000000) {
        const auto w = static_cast<uint32_t>(v), hi = div10000(w);
        return write_four(write_small(p, hi), w - hi * 10000);
    }
    char* const end = p + digit_count(v);
    char* q = end;
    while (v >= 100) {
        const uint64_t rest = v / 100;
        q -= 2;
        std::memcpy(q, digit_pairs.data() + 2 * (v - rest * 100), 2);
        v = rest;
    }
    if (v >= 10) {
        std::memcpy(q - 2, digit_pairs.data() + 2 * v, 2);
    } else {
        q[-1] = static_cast<char>('0' + v);
    }
    return end;
}

inline char* write_int(char* p, long long v) {
    // Most numbers of a report are ids, codes and flags below 1000, half of them of one digit.
    if (static_cast<unsigned long long>(v) < 1000) return write_small(p, static_cast<uint32_t>(v));
    if (v < 0) {
        *p++ = '-';
        return write_uint(p, 0 - static_cast<uint64_t>(v));
    }
    return write_uint(p, static_cast<uint64_t>(v));
}

// The decimals of 0 to 99 hundredths as a number ends with them: "" ".01" ... ".1" ... ".99",
// a trailing zero dropped, each in the first bytes of four with its length in the last.
inline constexpr auto cent_texts = [] {
    std::array<std::array<char, 4>, 100> t{};
    for (int c = 1; c < 100; ++c) {
        t[c] = {'.', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10),
                static_cast<char>(c % 10 ? 3 : 2)};
    }
    return t;
}();

// n / 100 with two decimals at most, trailing zeros dropped: "-0.05", "12.3", "7".
inline char* write_cents(char* p, long long n) {
    // The sign and the decimals without a branch: positions left and right of the middle,
    // and numbers with and without decimals, follow no pattern a branch could learn.
    const uint64_t sign = static_cast<uint64_t>(n >> 63);  // all ones when negative
    *p = '-';
    p += sign & 1;
    const uint64_t m = (static_cast<uint64_t>(n) ^ sign) - sign;
    uint64_t whole, cents;
    // Most are positions and rates: 32 bits divide by 100 more cheaply.
    if (m <= UINT32_MAX) {
        const auto m32 = static_cast<uint32_t>(m);
        whole = div100_wide(m32);
        cents = m32 - static_cast<uint32_t>(whole) * 100;
    } else {
        whole = m / 100;
        cents = m - whole * 100;
    }
    p = write_uint(p, whole);
    // All four bytes at once; what lies past the decimals is written over next.
    const auto& e = cent_texts[cents];
    std::memcpy(p, e.data(), 4);
    return p + e[3];
}

// nearbyint in the default rounding mode for |r| < 2^52, without the library call; the
// sign of a zero result may differ, which the writer never shows.
inline double round_half_even(double r) {
    const auto t = static_cast<long long>(r);
    const double f = r - static_cast<double>(t);  // exact below 2^52
    long long k = t;
    if (f > 0.5 || (f == 0.5 && (t & 1)))
        k += 1;
    else if (f < -0.5 || (f == -0.5 && (t & 1)))
        k -= 1;
    return static_cast<double>(k);
}

// A number as the report writes it: shortest text that reads back the same; -0 as 0;
// null when it is not finite.
[[gnu::always_inline]] inline char* write_number(char* p, double v) {
    // Whole numbers write as themselves; the hundredths path below gives the same text.
    if (std::fabs(v) < 1e12) {
        const auto whole = static_cast<long long>(v);
        if (static_cast<double>(whole) == v) return write_int(p, whole);
    } else if (!std::isfinite(v)) {
        std::memcpy(p, "null", 4);
        return p + 4;
    }
    // Most other numbers are hundredths: k / 100 written with two decimals reads back as the
    // same double, and is much quicker than the general shortest form.
    const double r = v * 100;
    if (std::fabs(r) >= 1e15) return std::to_chars(p, p + max_number_chars, v).ptr;
    const double k = round_half_even(r);
    if (std::fabs(k) < 1e15 && k / 100 == v) return write_cents(p, static_cast<long long>(k));
    return std::to_chars(p, p + max_number_chars, v).ptr;
}

// write_kept_number of a number of 1e10 or more, or not finite: out of line, so the usual
// numbers' path keeps no stack frame.
[[gnu::noinline]] char* write_kept_large(char* p, double v);

// write_number(system::floor2(v)), the text of a recorded number, without the division:
// below 1e12 hundredths, floor2's count of hundredths t is the number, as t / 100 times
// 100 rounds back to t.
[[gnu::always_inline]] inline char* write_kept_number(char* p, double v) {
    // Many recorded numbers (hit points, damage) are whole: their own hundredths.
    if (std::fabs(v) < 1e10) {
        const auto whole = static_cast<long long>(v);
        if (static_cast<double>(whole) == v) return write_int(p, whole);
        // floor2's count of hundredths, well inside a long long here.
        const double x = v * 100 + 1e-7;
        auto t = static_cast<long long>(x);
        if (static_cast<double>(t) > x) --t;
        return write_cents(p, t);
    }
    return write_kept_large(p, v);
}

// A double as nlohmann::json writes it, so text written here reads as the library's dump:
// whole numbers below 1e15 with ".0", -0 as "-0.0", others in the library's own form.
char* write_json_double(char* p, double v);

// Room write_string needs for s: every byte may become \u00XX.
constexpr size_t string_room(std::string_view s) {
    return s.size() * 6 + 2;
}

// s as a JSON string.
char* write_string(char* p, std::string_view s);

}  // namespace battle::json_text
