#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/asset_paths.h"

namespace engine::test {

// Asset names resolve under the checkout's res/ (nothing for a file that is not there).
inline void useCheckoutAssets() {
    setAssetResolver([](std::string_view name) {
        const auto path = std::filesystem::path(OZU_SOURCE_DIR) / "res" / name;
        return std::filesystem::exists(path) ? path.string() : std::string();
    });
}

}  // namespace engine::test
