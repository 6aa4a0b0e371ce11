#pragma once

#include "app/model/hero.h"
#include "engine/scene/node.h"

namespace ozu {

// A hero's avatar with its border by its colour, star and level, filling the box; the empty border
// (named "empty_avatar") for no hero. What the box held before goes.
void showHireAvatar(const engine::NodePtr& box, const Hero* hero);

}  // namespace ozu
