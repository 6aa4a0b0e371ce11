#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ozu::test {

// Members of zero bytes with any names, so hostile archives can be made. `declared` lies about a
// member's size when not negative.
struct ZipMember {
    std::string name;
    std::uint64_t size = 0;
    std::int64_t declared = -1;
};

void writeZipMembers(const std::filesystem::path& file, const std::vector<ZipMember>& members);

}  // namespace ozu::test
