#pragma once

#include "engine/scene/node.h"

namespace ozu {

class AssetLoader;

// A rank in a row of the guild's damage lists: ranks 1 to 3 as their picture in `picture`, higher
// ranks as a number in `number`.
inline constexpr float RANK_NUMBER_SIZE = 42;
void showRankMark(AssetLoader& assets, const engine::NodePtr& picture, const engine::NodePtr& number,
                  long long rank);

}  // namespace ozu
