#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/node.h"

namespace engine {

// Builds node trees from our JSON layout files (docs/LAYOUT_FORMAT.md).
class LayoutLoader {
public:
    // The tree of a layout file found through the asset paths; nothing (logged
    // once) when the file is missing or is not a layout.
    static NodePtr load(const std::string& path);
    // The tree of a decoded layout: a document with "root", or a node object.
    static NodePtr build(const nlohmann::json& layout);
    static NodePtr buildNode(const nlohmann::json& node);
};

// The first node of that name in the tree, depth first, the root included.
NodePtr findNodeByName(const NodePtr& root, std::string_view name);

}  // namespace engine
