#include "engine/render/asset_paths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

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
    if (resolverSlot()) return resolverSlot()(name);
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(name), ec) ? std::string(name)
                                                                             : std::string();
}

std::optional<std::string> readAsset(std::string_view name) {
    const std::string path = resolveAsset(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace engine
