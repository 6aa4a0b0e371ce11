#pragma once

#include <string_view>

#include "engine/base/affine_transform.h"
#include "engine/base/geometry.h"
#include "engine/render/render_types.h"

namespace engine {

class Renderer;

// A node colour at the opacity it is shown with.
inline Rgba shownColor(Color3B c, float opacity, std::uint8_t alpha = 255) {
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(alpha * opacity + 0.5f)};
}
inline Rgba multiply(Color4B c, Color3B tint, float opacity) {
    return {static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
            static_cast<std::uint8_t>(c.b * tint.b / 255), static_cast<std::uint8_t>(c.a * opacity + 0.5f)};
}

// The flat colour that stands for a missing image or frame: the same name
// always gives the same colour, and it is never too dark or too light to see.
Rgba placeholderColor(std::string_view name);
// The rectangle (0, 0, size) in that colour; debug builds write the name on it.
void drawPlaceholder(Renderer& renderer, const AffineTransform& world, Size size, std::string_view name,
                     float opacity);

}  // namespace engine
