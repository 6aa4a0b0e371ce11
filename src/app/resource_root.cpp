/*
 * Finds the folder with the packaged files by looking for one marker file, first upwards from the
 * running program and then in the configured checkout, and hands the result to FileUtils as its
 * resource root.
 */
#include "app/resource_root.h"

#include <cstdlib>
#include <system_error>

#include "engine/io/file_utils.h"

namespace ozu {

namespace fs = std::filesystem;

// The checkout the build was configured from; a build folder outside it finds the files there.
#ifndef OZU_CONFIGURED_SOURCE_DIR
#define OZU_CONFIGURED_SOURCE_DIR ""
#endif

std::optional<fs::path> packagedRootAbove(const fs::path& from) {
    // With an error code, an unreadable folder counts as not holding the file instead of throwing.
    std::error_code ec;
    for (fs::path p = from; !p.empty(); p = p.parent_path()) {
        if (fs::is_regular_file(p / "res" / "common" / ".infos", ec)) return p;
        // The parent of "/" is "/" itself, so without this the loop would never end.
        if (p == p.parent_path()) break;
    }
    return std::nullopt;
}

std::optional<fs::path> packagedRootFor(const fs::path& programFolder, const fs::path& configuredSource) {
    if (auto above = packagedRootAbove(programFolder)) return above;
    std::error_code ec;
    if (!configuredSource.empty() && fs::is_regular_file(configuredSource / "res" / "common" / ".infos", ec))
        return configuredSource;
    return std::nullopt;
}

void findPackagedFiles() {
    // A variable that is set but empty counts as unset.
    if (const char* root = std::getenv("OZU_RESOURCE_ROOT"); root && *root) return;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    if (auto root = packagedRootFor(program.parent_path(), OZU_CONFIGURED_SOURCE_DIR))
        engine::FileUtils::getInstance().setResourceRoot(root->string());
}

}  // namespace ozu
