#pragma once

#include <filesystem>
#include <optional>

namespace ozu {

// The nearest of `from` and the folders above it that holds the packaged files (the package
// information file res/common/.infos); nothing when none does.
std::optional<std::filesystem::path> packagedRootAbove(const std::filesystem::path& from);

// Unless $OZU_RESOURCE_ROOT names the packaged files, takes them from above the running program,
// so the client starts from any working folder. Without either, the working folder stays the root.
void findPackagedFiles();

}  // namespace ozu
