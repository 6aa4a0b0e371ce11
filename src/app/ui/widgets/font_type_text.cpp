/*
 * Maps font type numbers to palette colours and writes coloured text into labels. The setters for
 * typed text share fontTypeColor(), and the one for numbers formats its value and passes it on to
 * the one for strings. Setting a text again with another type therefore replaces the earlier
 * colour.
 */
#include "app/ui/widgets/font_type_text.h"

#include "app/core/color.h"
#include "app/core/font_type.h"

namespace ozu {
namespace {

// Drops the alpha, as a label's colour here has three channels.
engine::Color3B rgb(const Rgba& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

engine::Color3B fontTypeColor(std::optional<int> type) {
    // No type gives the same grey as an unknown number.
    if (!type) return rgb(color::GRAY_1);
    switch (static_cast<fontType>(*type)) {
        case fontType::TEXT:
        case fontType::WHITE_TEXT:
            return rgb(color::WHITE_1);
        case fontType::RED:
            return rgb(color::RED);
        case fontType::GREEN:
            return rgb(color::GREEN);
        case fontType::WHITE_BUTTON:
        case fontType::WHITE_TITLE:
            return rgb(color::WHITE_2);
        case fontType::BROWN_DESC:
            return rgb(color::BROWN);
        case fontType::GRAY_SYSTEM:
            return rgb(color::GRAY_1);
        case fontType::YELLOW_LIGHT:
            return rgb(color::YELLOW);
        case fontType::YELLOW_NAME:
            return rgb(color::YELLOW_NAME);
        case fontType::RED_DARK:
            return rgb(color::RED_2);
        case fontType::BLUE_TEXT:
            return rgb(color::BLUE_2);
        case fontType::BLACK_TEXT:
            return rgb(color::BLACK);
    }
    // Reached by a number that matches no case. The switch has no default, so a font type added
    // later also ends here until it gets a case.
    return rgb(color::GRAY_1);
}

void setStringByType(engine::Label& label, const std::string& text, std::optional<int> type) {
    label.setColor(fontTypeColor(type));
    label.setString(text);
}

void setStringByType(engine::Label& label, double number, std::optional<int> type) {
    setStringByType(label, numberText(number), type);
}

void setBlackLineString(engine::Label& label, const std::optional<std::string>& text) {
    setLineString(label, text);
    label.setColor(rgb(color::BLACK));
}

}  // namespace ozu
