#pragma once

#include <string>

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/ui/widgets/font_type_text.h"
#include "engine/nodes/label.h"

namespace ozu {

// A layout's text node of the arena screens, set in its font type; a node that is no label is left.
inline void setArenaText(const engine::NodePtr& node, const std::string& text,
                         fontType type = fontType::TEXT) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
        setStringByType(*label, text, wire(type));
}

}  // namespace ozu
