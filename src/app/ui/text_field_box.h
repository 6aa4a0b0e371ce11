#pragma once

#include <string>

#include "engine/nodes/text_field.h"

namespace ozu {

// A text field filling an input box, centred in it above the box's own picture.
engine::TextFieldPtr addTextFieldToBox(engine::Node& box, const std::string& name, float fontSize);

}  // namespace ozu
