#pragma once

#include <string>

#include "engine/scene/node.h"

namespace ozu {

inline constexpr const char* MARCH_BAR_BG = "images/common/progress_bg.png";
inline constexpr const char* MARCH_HP_BAR = "images/common/progress_3.png";
inline constexpr const char* MARCH_MP_BAR = "images/common/progress_2.png";

// A bar over its background, filling from the left; `percent` is cut to 0..100. The node is
// `width` by `height`, anchored at its left-bottom corner.
engine::NodePtr makeMarchBar(const std::string& fill, float width, float height, double percent);
// The share of `value` in `full`, as the bars show it (0 for no full value).
double marchPercent(double value, double full);

// The dead mark over a square cell: the half-transparent mask and the red "ALREADY_DIE".
engine::NodePtr makeMarchDeadMark(float size, const std::string& text);

}  // namespace ozu
