#pragma once

#include <string>

#include "engine/scene/node.h"

namespace ozu {

// A picture stretched over the node's whole box, behind or above its other children by `z`.
void fillWithPicture(const engine::NodePtr& node, const std::string& image, int z = 0);

}  // namespace ozu
