#pragma once

#include <cstdint>

namespace engine {

// Colour of a vertex or a pixel, straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct RgbaF {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const RgbaF&, const RgbaF&) = default;
};

// A vertex already placed in design coordinates (origin bottom-left, y up);
// u, v are texture coordinates in 0..1 with v = 0 at the image's top row.
struct RenderVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Rgba color;
};

// An axis-aligned rectangle in design coordinates (origin bottom-left).
struct RenderRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// What the fragment stage does after texture x vertex colour. The named
// uniforms of the shader programs map onto these fields.
struct RenderEffect {
    RgbaF maskColor{0, 0, 0, 0};   // alpha 0: no mask; otherwise rgb multiplies
    float grayScale = 0;           // 0 unchanged .. 1 fully grey
    RgbaF colorDelta{1, 1, 1, 1};  // channel factors
    float brightness = 0;          // added to rgb, 0..1

    bool isIdentity() const {
        return (maskColor.a <= 0 || (maskColor.r >= 1 && maskColor.g >= 1 && maskColor.b >= 1)) &&
               grayScale <= 0 && colorDelta == RgbaF{1, 1, 1, 1} && brightness <= 0;
    }
};

}  // namespace engine
