#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace ozu {

// What an item shows while its picture is missing: a tile in its quality's colour with a mark for
// its kind, so that two different items never look alike as two blank squares.
engine::NodePtr itemStandIn(int kind, double quality, engine::Size size);

}  // namespace ozu
