#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/core/script_error.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/node.h"

namespace ozu {

// A node of a layout the activity screens load by path, or a ScriptError naming the layout and
// the node: a renamed node fails loudly instead of leaving a row half-drawn.
template <typename T = engine::Node>
std::shared_ptr<T> layoutNode(const engine::NodePtr& root, std::string_view name, std::string_view layout) {
    engine::NodePtr found = root ? engine::findNodeByName(root, name) : nullptr;
    if (auto typed = std::dynamic_pointer_cast<T>(found)) return typed;
    throw ScriptError("layout " + std::string(layout) + ": no node " + std::string(name) +
                      (found ? " of the expected type" : ""));
}

}  // namespace ozu
