#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One complete zlib stream (RFC 1950) of the bytes.
std::string deflateZlib(std::string_view bytes);
// The bytes of one complete zlib stream; nothing for damaged or truncated input.
std::optional<std::string> inflateZlib(std::string_view stream);

}  // namespace engine
