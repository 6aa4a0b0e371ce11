#pragma once

#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace ozu {

// A touch that ends on the node, not beside it (the pickers' cells count only such a release).
inline bool touchEndsOn(const engine::NodePtr& node, const engine::Touch& touch) {
    if (!node) return false;
    const engine::Vec2 p = node->convertToNodeSpace(touch.location);
    const engine::Size s = node->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

}  // namespace ozu
