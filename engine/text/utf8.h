#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8; a malformed byte becomes U+FFFD so a bad text still shows.
std::u32string utf8ToUtf32(std::string_view text);
std::string utf32ToUtf8(std::u32string_view text);

}  // namespace engine
