#include "app/resource_root.h"

#include <cstdlib>
#include <system_error>

#include "engine/io/file_utils.h"

namespace ozu {

namespace fs = std::filesystem;

std::optional<fs::path> packagedRootAbove(const fs::path& from) {
    std::error_code ec;
    for (fs::path p = from; !p.empty(); p = p.parent_path()) {
        if (fs::is_regular_file(p / "res" / "common" / ".infos", ec)) return p;
        if (p == p.parent_path()) break;
    }
    return std::nullopt;
}

void findPackagedFiles() {
    if (const char* root = std::getenv("OZU_RESOURCE_ROOT"); root && *root) return;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    if (auto root = packagedRootAbove(program.parent_path()))
        engine::FileUtils::getInstance().setResourceRoot(root->string());
}

}  // namespace ozu
