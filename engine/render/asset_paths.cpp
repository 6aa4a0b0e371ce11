/*
 * Turns asset names into paths and file contents, asking an installed resolver first, then the
 * search paths, then two fallback places.
 */
#include "engine/render/asset_paths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/file_utils.h"

namespace engine {
namespace {

// A local static is built on first use, so a resolver can be installed even during static
// initialisation.
AssetResolver& resolverSlot() {
    static AssetResolver resolver;
    return resolver;
}

}  // namespace

void setAssetResolver(AssetResolver resolver) {
    resolverSlot() = std::move(resolver);
}

std::string resolveAsset(std::string_view name) {
    if (name.empty()) return {};
    // An installed resolver has the last word: its empty answer is not followed by a search.
    if (resolverSlot()) return resolverSlot()(name);
    FileUtils& files = FileUtils::getInstance();
    if (!files.getSearchPaths().empty()) return files.fullPathForFilename(std::string(name));
    // Before the program sets its search paths: the name itself, then the
    // resource folder under the resource root (a checkout's res/).
    std::error_code ec;
    const std::filesystem::path root(files.getResourceRoot());
    for (const std::filesystem::path& p : {std::filesystem::path(name), root / "res" / name}) {
        // The error_code overload reports failure as false instead of throwing.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::optional<std::string> readAsset(std::string_view name) {
    const std::string path = resolveAsset(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file gives an empty string, distinct from nullopt for one that can't be opened.
    return out.str();
}

}  // namespace engine
