#include "framework/node_text.h"

#include <cstdio>

#include "app/common/color.h"
#include "app/common/font_type.h"

namespace ozu {
namespace {

engine::Color3B rgb(const Rgba& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

engine::Color3B fontTypeColor(std::optional<int> type) {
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
    return rgb(color::GRAY_1);
}

std::string numberText(double number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14g", number);
    return buffer;
}

void setStringByType(engine::Label& label, const std::string& text, std::optional<int> type) {
    label.setColor(fontTypeColor(type));
    label.setString(text);
}

void setStringByType(engine::Label& label, double number, std::optional<int> type) {
    setStringByType(label, numberText(number), type);
}

void setLineString(engine::Label& label, const std::optional<std::string>& text) {
    label.setString(text.value_or(""));
}

void setBlackLineString(engine::Label& label, const std::optional<std::string>& text) {
    label.setString(text.value_or(""));
    label.setColor(rgb(color::BLACK));
}

void formatUIText(engine::Label& label) {
    engine::Color4B c = label.getTextColor();
    label.setTextColor({c.r, c.g, c.b, 255});
    label.enableShadow();
}

}  // namespace ozu
