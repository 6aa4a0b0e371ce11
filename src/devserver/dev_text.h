#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ozu::dev {

// The code points of well-formed UTF-8, or nothing when the text is not.
std::optional<std::vector<char32_t>> decodeUtf8(const std::string& text);
// Control characters and line breaks, which no name may hold.
bool isControl(char32_t cp);
// A text a player or an operator sends (a name, a chat line, a message, a mail, a notice):
// well-formed UTF-8 without control characters, a line break only where `lines` lets one in.
bool isSentText(const std::string& text, bool lines);
// The characters of a plain text (well-formed, without control characters), or nothing.
std::optional<std::size_t> plainLength(const std::string& text);

}  // namespace ozu::dev
