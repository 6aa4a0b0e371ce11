/*
 * Turns each shape into coloured triangles in node coordinates, which draw transforms, tints and
 * hands to the renderer as one untextured batch. Polygons fan out from their first point, while
 * borders and lines go through drawSegment, which borrows drawDot for its round ends. Shapes pile
 * up until clear, so a caller that rebuilds its picture has to clear first.
 */
#include "engine/nodes/draw_node.h"

#include <cmath>
#include <numbers>

#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr int kCircleSegments = 24;

}  // namespace

DrawNodePtr DrawNode::create() {
    return std::make_shared<DrawNode>();
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color4B fill, float borderWidth,
                           Color4B borderColor) {
    if (points.size() >= 3 && fill.a > 0) {
        // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, which is sure to match the
        // outline only for a convex polygon.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            addTriangle({points[0], fill}, {points[i], fill}, {points[i + 1], fill});
    }
    if (borderWidth > 0 && borderColor.a > 0 && points.size() >= 2) {
        // The modulo joins the last point back to the first. Half the width becomes the radius, so
        // a border of 4 reaches 2 to each side of the edge.
        for (std::size_t i = 0; i < points.size(); ++i)
            drawSegment(points[i], points[(i + 1) % points.size()], borderWidth / 2, borderColor);
    }
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const std::vector<Color4B>& colors) {
    // Surplus colours are ignored, but with too few nothing is drawn, since each point reads the
    // colour at its own index.
    if (points.size() < 3 || colors.size() < points.size()) return;
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        addTriangle({points[0], colors[0]}, {points[i], colors[i]}, {points[i + 1], colors[i + 1]});
}

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, Color4B color) {
    drawPolygon({o, {d.x, o.y}, d, {o.x, d.y}}, color);
}

void DrawNode::drawRect(Vec2 o, Vec2 d, Color4B color) {
    const Vec2 corners[4] = {o, {d.x, o.y}, d, {o.x, d.y}};
    for (int i = 0; i < 4; ++i) drawSegment(corners[i], corners[(i + 1) % 4], 0.5f, color);
}

void DrawNode::drawDot(Vec2 position, float radius, Color4B color) {
    if (radius <= 0) return;
    for (int i = 0; i < kCircleSegments; ++i) {
        const double a0 = 2 * std::numbers::pi * i / kCircleSegments;
        const double a1 = 2 * std::numbers::pi * (i + 1) / kCircleSegments;
        addTriangle(
            {position, color},
            {position + Vec2{static_cast<float>(std::cos(a0)), static_cast<float>(std::sin(a0))} * radius,
             color},
            {position + Vec2{static_cast<float>(std::cos(a1)), static_cast<float>(std::sin(a1))} * radius,
             color});
    }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4B color) {
    const Vec2 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (radius <= 0) return;
    // A segment of no length has no direction, and skipping it here avoids a division by zero.
    // With a radius above 1 it still shows, as its end dots.
    if (len > 0) {
        // The normal scaled to the radius: from (0, 0) to (10, 0) with radius 2 it is (0, 2), so
        // the two triangles span y from -2 to 2.
        const Vec2 n = Vec2{-d.y / len, d.x / len} * radius;
        addTriangle({from + n, color}, {from - n, color}, {to - n, color});
        addTriangle({from + n, color}, {to - n, color}, {to + n, color});
    }
    // Round ends only where the line is thick enough for them to show.
    if (radius > 1) {
        drawDot(from, radius, color);
        drawDot(to, radius, color);
    }
}

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
    if (triangles_.empty()) return;
    const Color3B tint = getDisplayedColor();
    std::vector<RenderVertex> out;
    out.reserve(triangles_.size());
    for (const Corner& c : triangles_) {
        const Vec2 p = state.world.apply(c.p);
        // The tint scales only the colour channels and the opacity only the alpha: red 200 under a
        // tint of 128 becomes 100, and alpha 255 at opacity 0.5 rounds to 128.
        out.push_back({p.x, p.y, 0, 0,
                       Rgba{static_cast<std::uint8_t>(c.c.r * tint.r / 255),
                            static_cast<std::uint8_t>(c.c.g * tint.g / 255),
                            static_cast<std::uint8_t>(c.c.b * tint.b / 255),
                            static_cast<std::uint8_t>(c.c.a * state.opacity + 0.5f)}});
    }
    renderer.drawTriangles(nullptr, out);
}

}  // namespace engine
