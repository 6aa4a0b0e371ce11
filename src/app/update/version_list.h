#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

// One file of a version list.
struct VersionEntry {
    std::string path;
    std::string md5;
    // Required for logic files (under "src/"), optional elsewhere.
    std::string sha256;
    std::int64_t size = 0;
    int force = 1;
    // For an archive: the bytes it unpacks to, which the free-space check counts.
    std::int64_t unpacked = 0;
    // The version of the list that holds it; set by the client.
    std::string version;

    bool isArchive() const;
    bool isLogic() const;
    nlohmann::json toJson() const;
};

// The folders a list may name, and the one whose files are logic.
inline constexpr std::string_view LOGIC_FOLDER = "src/";
inline constexpr std::string_view RESOURCE_FOLDER = "res/";

struct ParsedList {
    std::vector<VersionEntry> entries;
    // Empty when the list is sound; else why the whole list was refused.
    std::string error;
    bool ok() const { return error.empty(); }
};

// A list as it came: a JSON array of entries. One bad entry refuses the list: an unsafe path, a path
// outside "src/" and "res/", a repeated path, an md5 that is not 32 hex characters, a sha256 that is
// not 64 (or missing on a logic file), a negative size, a force outside 0-2 or a logic file not
// fetched at once. Elements without a path are dropped, as the client keeps lists.
ParsedList parseVersionList(std::string_view bytes, const std::string& version = "");
// A list the client wrote itself (the current or the packaged one): the same rules; an unreadable
// one gives nothing.
std::optional<std::vector<VersionEntry>> readVersionListFile(const std::string& path,
                                                             const std::string& version);
std::string versionListText(const std::vector<VersionEntry>& entries);

// What a list's signature covers: the platform folder and the version it is published as, so a
// list cannot be served as another version or for another platform.
std::string signedListMessage(std::string_view platform, std::string_view version, std::string_view bytes);
// The signature (raw bytes of the ".sig" file) against the version and platform the client asked for.
bool verifyVersionList(std::string_view bytes, std::string_view signature, std::string_view platform,
                       std::string_view version, std::string_view publicKey);

// A fetched server list, before anything of it is used: version S must be above R, the signature
// must hold for the platform and S asked for, and every entry must be sound.
ParsedList acceptServerList(std::string_view bytes, std::string_view signature, std::string_view platform,
                            const std::string& version, std::string_view installed,
                            std::string_view publicKey);

}  // namespace ozu
