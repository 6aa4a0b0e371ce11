#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class UserDefault;
}

namespace ozu {

class VersionRecords;

inline constexpr std::string_view ROLLBACK_FOLDER = "__rollback__/";
inline constexpr std::string_view BAD_VERSION_KEY = "__bad_version__";

// Before an install moves its files into place, the live files it replaces and the current list
// are moved aside into "__rollback__/<R>/", so a version that breaks the start can be undone. Kept
// until one good start. Called again for the same install (a journal finished at the next start),
// it keeps what it set aside the first time. `moves` pairs a staged file with its live path.
bool setAsideForRollback(const std::string& updatePath, const std::string& fromVersion,
                         const std::string& toVersion,
                         const std::vector<std::pair<std::string, std::string>>& moves);

// The version a rollback would undo; empty when nothing is set aside.
std::string rollbackTarget(const std::string& updatePath);

// Puts back what was set aside: files the install added are removed, replaced ones and the list
// restored, R set back, and the undone version recorded as bad. True when something was undone.
bool rollBackInstall(const std::string& updatePath, VersionRecords& records, engine::UserDefault& defaults);

// The start went well: what was set aside is no longer needed.
void dropRollback(const std::string& updatePath);

bool isBadVersion(const engine::UserDefault& defaults, std::string_view version);

}  // namespace ozu
