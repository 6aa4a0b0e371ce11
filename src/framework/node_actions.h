#pragma once

#include <functional>
#include <optional>

#include "engine/actions/action.h"
#include "engine/actions/animate.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"

namespace ozu {

// Runs the action once: after the delay when given, then removal from the parent when asked,
// then the completion (which therefore also runs for a node that removed itself).
engine::Node& runActionOnce(engine::Node& node, const engine::ActionPtr& action,
                            bool removeWhenFinished = false, std::function<void()> completion = {},
                            std::optional<float> delay = std::nullopt);

// A new node copied from this one, children included (sprites, nine-slice sprites and colour
// layers keep their kind; any other node becomes a plain node).
engine::NodePtr cloneNode(const engine::Node& node);

// The centre of the node's box in its parent's coordinates.
engine::Vec2 centerPosition(const engine::Node& node);

void playAnimationOnce(engine::Sprite& sprite, const engine::Animation& animation,
                       bool removeWhenFinished = false, std::function<void()> completion = {},
                       std::optional<float> delay = std::nullopt);
void playAnimationForever(engine::Sprite& sprite, const engine::Animation& animation,
                          std::optional<float> delay = std::nullopt);

}  // namespace ozu
