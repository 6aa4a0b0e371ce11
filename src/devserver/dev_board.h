#pragma once

#include <cstddef>
#include <string>

namespace ozu::dev {

class DevStore;

inline constexpr std::size_t MAX_NOTICE_TITLE_BYTES = 256;
inline constexpr std::size_t MAX_NOTICE_BYTES = 8192;

// A notice for the activities window's board: its text (the board's markup, "|" between lines)
// and, when given, the address of its picture without scheme. Refused for an empty title or text,
// texts over their limits, or bytes that are not UTF-8. The new notice's id.
long long postNotice(DevStore& store, const std::string& title, const std::string& text,
                     const std::string& imageUrl, const std::string& startDate);

}  // namespace ozu::dev
