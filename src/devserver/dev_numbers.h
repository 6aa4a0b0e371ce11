#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ozu::dev {

// How far a whole number of a request may go: lo to hi, both included.
struct Range {
    long long lo;
    long long hi;
    constexpr bool holds(long long v) const { return v >= lo && v <= hi; }
};

// The ranges most fields take; a handler narrows them where its tables or rules say more.
namespace range {
// A row of a table, a hero, a stage, a player: positive 32-bit numbers.
inline constexpr Range ID{1, 2'147'483'647};
// An id where 0 stands for none (or "keep what is there").
inline constexpr Range ID_OR_NONE{0, 2'147'483'647};
// How many of something one request asks for: at most what a bag holds of one item (the item
// table's largest stack). A count times any amount of the tables stays far inside 64 bits.
inline constexpr Range COUNT{1, 99'999};
// A kind, a place in a list, a choice among a few.
inline constexpr Range INDEX{0, 65'535};
inline constexpr Range FLAG{0, 1};
// A value a rule clamps afterwards (a star the client judged): only its type is checked.
inline constexpr Range INT32{-2'147'483'648LL, 2'147'483'647};
}  // namespace range

// The longest list one request carries: a minute of taps, a bag's worth of stacks.
inline constexpr std::size_t MOST_ENTRIES = 1000;

// A whole number as a request carries it: a JSON integer, a JSON number without a fraction (7.0),
// or its text in plain decimals ("7", "-7"; not " 7", "+7", "07", "7.0" nor "7e0"). Nothing for
// anything else, a number past 64 bits included.
std::optional<long long> wholeNumber(const nlohmann::json& value);
std::optional<long long> wholeNumber(std::string_view text);

// a * b and a + b; nothing when the result would not fit 64 bits.
std::optional<long long> checkedProduct(long long a, long long b);
std::optional<long long> checkedSum(long long a, long long b);

}  // namespace ozu::dev
