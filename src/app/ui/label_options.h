#pragma once

#include <string>
#include <utility>

#include "app/ui/asset_loader.h"

namespace ozu {

// A label of the text, size and colour, wrapped at `wrap` when it is above 0.
inline LabelOptions labelOptions(std::string text, float size, engine::Color4B color, float wrap = 0) {
    LabelOptions o;
    o.text = std::move(text);
    o.size = size;
    o.color = color;
    if (wrap > 0) o.dimensions = engine::Size{wrap, 0};
    return o;
}

}  // namespace ozu
