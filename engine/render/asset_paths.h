#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How the drawing side finds its files (images, atlases, fonts, layouts,
// skeletons, sounds): through the file search paths once the program has set
// them; until then a name is a path of its own or one under res/ of the
// resource root. Tests may install a resolver of their own.
using AssetResolver = std::function<std::string(std::string_view name)>;

void setAssetResolver(AssetResolver resolver);
// The full path of an asset, or empty when no such file exists.
std::string resolveAsset(std::string_view name);
std::optional<std::string> readAsset(std::string_view name);

}  // namespace engine
