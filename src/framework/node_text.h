#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/nodes/label.h"

namespace ozu {

// The colour of a font type number; anything that is no font type gives GRAY_1.
engine::Color3B fontTypeColor(std::optional<int> type);

// Sets the font type's colour (red, green and blue only), then the text.
void setStringByType(engine::Label& label, const std::string& text, std::optional<int> type);
void setStringByType(engine::Label& label, double number, std::optional<int> type);
// Sets the text (none gives an empty text); the outline stays as it is.
void setLineString(engine::Label& label, const std::optional<std::string>& text);
void setBlackLineString(engine::Label& label, const std::optional<std::string>& text);
// Full-opacity text colour and the engine's default shadow.
void formatUIText(engine::Label& label);

// A number as text the way the client prints numbers (integers without a fraction).
std::string numberText(double number);

}  // namespace ozu
