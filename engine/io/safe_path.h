#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A relative path with "/" between non-empty parts, none of them "." or "..", and no "\\" or NUL:
// joined to a folder it stays inside that folder.
bool isSafeRelativePath(std::string_view path);

// Bytes free to this process on the file system of the path; nothing when it cannot be asked.
std::optional<std::uint64_t> freeBytesAt(const std::string& path);

}  // namespace engine
