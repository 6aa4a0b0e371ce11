#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ozu {

// Every run of digits, with a minus sign right before it kept, in order; anything else separates.
// "3|7|", "3|7" and "3,7" all read as 3, 7.
std::vector<std::int64_t> readIds(std::string_view text);

// Team text: each id followed by "|" ("3|7|").
std::string teamText(const std::vector<int>& ids);

// Ids joined by "|" with no trailing bar ("3|7"); empty list, empty text.
std::string joinIds(const std::vector<std::int64_t>& ids);

// Splits at every separator; the empty text gives one empty segment.
std::vector<std::string> splitText(std::string_view text, char separator);

}  // namespace ozu
