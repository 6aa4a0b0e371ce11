#pragma once

#include <map>
#include <string>

#include "app/ui/asset_loader.h"

namespace ozu {

// The frame animations the package ships, by animation name; no data table carries them.
const std::map<std::string, AssetLoader::AnimationRow>& shippedAnimationRows();
// The frames of the battle's effect skeletons, one row per clip (part of the rows above).
const std::map<std::string, AssetLoader::AnimationRow>& battleEffectRows();

}  // namespace ozu
