#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/scene/node.h"

namespace ozu {

// A member's avatar with its frame in the row's "avatar" node (none without a running client).
void showMemberAvatar(const engine::NodePtr& row, const nlohmann::json& member);
// A tap on a list row that shrinks it while pressed; a move of `distance` makes the touch a scroll.
void addPressedRowTap(const engine::NodePtr& row, float distance, float pressedScale,
                      std::function<void()> tapped);

}  // namespace ozu
