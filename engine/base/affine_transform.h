#pragma once

#include "engine/base/geometry.h"

namespace engine {

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Degrees, clockwise positive on a y-up screen.
    static AffineTransform rotation(float degrees);

    Vec2 apply(Vec2 p) const;
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    AffineTransform inverse() const;

    // Matrix product: (lhs * rhs).apply(p) == lhs.apply(rhs.apply(p)).
    friend AffineTransform operator*(const AffineTransform& lhs, const AffineTransform& rhs);
};

}  // namespace engine
