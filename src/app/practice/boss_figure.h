#pragma once

#include "engine/scene/node.h"

namespace ozu {

// A boss standing on the practice map: its first model, head at `height` units, wearing "skin1"
// where the model has skins, facing left and waiting. Nothing for a monster without a model.
engine::NodePtr makeBossFigure(long long monsterId, float height);

}  // namespace ozu
