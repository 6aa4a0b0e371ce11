#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config.h"

namespace ozu {

class AppContext;

// The package information file, found through the resource search paths.
inline constexpr const char* PACKAGE_INFO_FILE = ".infos";

// The store page of the package; none on the desktop build.
std::optional<std::string> storePage(const Platform& platform, const std::string& packageName);

// The resource search paths before the language folder is known.
std::vector<std::string> resourceSearchPaths(const Platform& platform, const std::string& updatePath);
// The language folders that follow them.
std::vector<std::string> languageSearchPaths(const Platform& platform, const std::string& updatePath,
                                             const std::string& lang);

// The language of the package information: a ScriptError when it is missing or is not a plain
// folder name (letters, digits, "_" and "-"), since it becomes part of a path.
std::string packageLanguage(const nlohmann::json& packageInfos);

// The second stage: store page, resource search paths, the package information and its language
// folder; then the game object. A ScriptError ends start-up.
void runBoot(AppContext& context);

}  // namespace ozu
