#pragma once

#include <memory>
#include <vector>

#include "engine/render/render_types.h"
#include "engine/scene/node.h"

namespace engine {

class DrawNode;
using DrawNodePtr = std::shared_ptr<DrawNode>;

// Shapes kept in the node's coordinates and drawn every frame until cleared.
class DrawNode : public Node {
public:
    static DrawNodePtr create();

    // Filled convex polygon; a border of the given width (centred on the edges) when above 0.
    void drawPolygon(const std::vector<Vec2>& points, Color4B fill, float borderWidth = 0,
                     Color4B borderColor = {0, 0, 0, 0});
    // One colour per vertex, blended across the polygon.
    void drawPolygon(const std::vector<Vec2>& points, const std::vector<Color4B>& colors);
    void drawSolidPoly(const std::vector<Vec2>& points, Color4B color) { drawPolygon(points, color); }
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) { drawPolygon({a, b, c}, color); }
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4B color);
    void drawRect(Vec2 origin, Vec2 destination, Color4B color);
    // A line `radius` wide on each side of the axis, with round ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4B color);
    void drawLine(Vec2 from, Vec2 to, Color4B color) { drawSegment(from, to, 0.5f, color); }
    void drawDot(Vec2 position, float radius, Color4B color);
    void clear() { triangles_.clear(); }
    bool empty() const { return triangles_.empty(); }

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Corner {
        Vec2 p;
        Color4B c;
    };
    void addTriangle(Corner a, Corner b, Corner c) { triangles_.insert(triangles_.end(), {a, b, c}); }
    std::vector<Corner> triangles_;
};

}  // namespace engine
