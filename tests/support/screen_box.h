#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace ozu::test {

// The box a node covers on the screen, in design coordinates.
inline engine::Rect screenBox(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0, 0});
    const engine::Vec2 b = node.convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace ozu::test
