#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ozu {

// A decimal integer or fraction with an optional sign, blanks around it allowed. Anything else
// (empty, words, exponents, hex, inf, nan) is no number.
std::optional<double> parseNumber(std::string_view text);

// Cut at every plain occurrence of delim, empty parts kept; empty text or delim gives an empty list.
std::vector<std::string> split(std::string_view text, std::string_view delim);

// Cut as split does; parts that are no number are dropped, so the list stays dense.
std::vector<double> splitToNumber(std::string_view text, std::string_view delim);

// Every run of digits with the minus sign directly before it, whatever stands between runs.
std::vector<int64_t> parseNumberArray(std::string_view text);

}  // namespace ozu
