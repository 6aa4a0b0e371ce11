/*
 * Small helpers for label text, label styling and number formatting.
 */
#include "framework/node_text.h"

#include <cstdio>

namespace ozu {

std::string numberText(double number) {
    char buffer[32];
    // 14 significant digits hide binary rounding: 0.1 + 0.2 gives 0.3, and 3.0 gives 3.
    std::snprintf(buffer, sizeof buffer, "%.14g", number);
    return buffer;
}

void setLineString(engine::Label& label, const std::optional<std::string>& text) {
    label.setString(text.value_or(""));
}

void formatUIText(engine::Label& label) {
    engine::Color4B c = label.getTextColor();
    label.setTextColor({c.r, c.g, c.b, 255});
    label.enableShadow();
}

}  // namespace ozu
