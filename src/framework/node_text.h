#pragma once

#include <optional>
#include <string>

#include "engine/nodes/label.h"

namespace ozu {

// Sets the text (none gives an empty text); the outline stays as it is.
void setLineString(engine::Label& label, const std::optional<std::string>& text);
// Full-opacity text colour and the engine's default shadow.
void formatUIText(engine::Label& label);
// A number as text the way the client prints numbers (integers without a fraction).
std::string numberText(double number);

}  // namespace ozu
