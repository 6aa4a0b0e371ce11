#pragma once

#include <filesystem>
#include <optional>

namespace ozu {

// The nearest of `from` and the folders above it that holds the packaged files (the package
// information file res/common/.infos); nothing when none does.
std::optional<std::filesystem::path> packagedRootAbove(const std::filesystem::path& from);

// Where a program in `programFolder` finds its packaged files: above itself (a build folder inside
// the checkout, or an installed package), else the checkout the build was configured from (a build
// folder outside it) when that holds them; nothing when neither does.
std::optional<std::filesystem::path> packagedRootFor(const std::filesystem::path& programFolder,
                                                     const std::filesystem::path& configuredSource);

// Unless $OZU_RESOURCE_ROOT names the packaged files, takes them from packagedRootFor the running
// program, so the client starts from any working folder. Without either, the working folder stays
// the root.
void findPackagedFiles();

}  // namespace ozu
