#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/core/color.h"
#include "app/core/font_type.h"
#include "engine/nodes/label.h"
#include "engine/scene/node.h"

namespace ozu::red_packet_labels {

// The label of that name below the root, in a font type; nothing when the layout lacks it.
void setLabel(const engine::NodePtr& root, const char* name, const std::string& text, fontType type);
// A text field of a record; empty when it is missing or no text (wishes and thanks stay plain).
std::string textOf(const nlohmann::json& record, const char* key);
inline engine::Color3B rgb(const Rgba& c) {
    return {c.r, c.g, c.b};
}

}  // namespace ozu::red_packet_labels
