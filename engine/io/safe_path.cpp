/*
 * Judges whether a relative path is plain enough to be joined to a folder, and asks the file
 * system how much room is left.
 */
#include "engine/io/safe_path.h"

#include <sys/statvfs.h>

namespace engine {

bool isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Equality is let in so that a trailing slash is seen: "a/" reaches start 2 with size 2, finds
    // an empty part and is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::uint64_t> freeBytesAt(const std::string& path) {
    struct statvfs st {};
    if (statvfs(path.c_str(), &st) != 0) return std::nullopt;
    // Widened before multiplying, so large disks do not overflow a narrower block count.
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

}  // namespace engine
