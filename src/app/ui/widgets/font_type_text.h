#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/nodes/label.h"
#include "framework/node_text.h"

namespace ozu {

// The colour of a font type number; anything that is no font type gives GRAY_1.
engine::Color3B fontTypeColor(std::optional<int> type);
// Sets the font type's colour (red, green and blue only), then the text.
void setStringByType(engine::Label& label, const std::string& text, std::optional<int> type);
void setStringByType(engine::Label& label, double number, std::optional<int> type);
// Sets the text in black (none gives an empty text); the outline stays as it is.
void setBlackLineString(engine::Label& label, const std::optional<std::string>& text);

}  // namespace ozu
