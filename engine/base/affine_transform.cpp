/*
 * Builds 2D affine maps and applies, combines and inverts them. The factories start from the
 * identity and overwrite only the fields they need, so the rest stay neutral. Point mapping, the
 * product and the inverse share one layout, where a and b hold the image of the x axis and c and d
 * that of the y axis.
 */
#include "engine/base/affine_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::translation(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

AffineTransform AffineTransform::rotation(float degrees) {
    // At 90 degrees cs is about 0 and sn is 1, so (1, 0) lands on (0, -1), a clockwise turn with y
    // up.
    double r = degrees * std::numbers::pi / 180.0;
    float cs = static_cast<float>(std::cos(r));
    float sn = static_cast<float>(std::sin(r));
    AffineTransform t;
    t.a = cs;
    t.b = -sn;
    t.c = sn;
    t.d = cs;
    return t;
}

Vec2 AffineTransform::apply(Vec2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, because a rotation can make any of them the extreme one.
    Vec2 corners[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                       apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A node scaled to zero has no inverse; map everything to its origin instead of NaNs.
    if (det == 0) return translation(-tx, -ty);
    // With a = d = 2 and tx = 10, det is 4, so a becomes 0.5 and tx becomes -5. Then 3 maps to 16
    // and back to 3.
    AffineTransform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    return t;
}

// The right side acts first, so its translation passes through the left side's linear part.
// translation(10, 0) * scaling(2, 2) sends x = 3 to 16, the opposite order to 26.
AffineTransform operator*(const AffineTransform& l, const AffineTransform& r) {
    AffineTransform t;
    t.a = l.a * r.a + l.c * r.b;
    t.b = l.b * r.a + l.d * r.b;
    t.c = l.a * r.c + l.c * r.d;
    t.d = l.b * r.c + l.d * r.d;
    t.tx = l.a * r.tx + l.c * r.ty + l.tx;
    t.ty = l.b * r.tx + l.d * r.ty + l.ty;
    return t;
}

}  // namespace engine
