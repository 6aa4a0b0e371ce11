#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace ozu {

using NodeTimerFunction = std::function<void(engine::Node&)>;

// Starts a repeating timer under the name, replacing a running one of that name. The timer is
// global: it fires while the node is paused or out of the scene, and stops once the node is gone.
void performWithTimer(engine::Node& node, const std::string& name, float interval, NodeTimerFunction fn);
void removeTimer(engine::Node& node, const std::string& name);
void removeAllTimers(engine::Node& node);
bool hasTimer(const engine::Node& node, const std::string& name);

}  // namespace ozu
