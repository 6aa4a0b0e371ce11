#include "engine/render/renderer.h"

#include <vector>

namespace engine {

void Renderer::drawQuad(const Texture* texture, const RenderVertex (&c)[4], const RenderEffect* effect) {
    const RenderVertex tris[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
    drawTriangles(texture, tris, effect);
}

void Renderer::drawConvexPolygon(std::span<const RenderVertex> points, const RenderEffect* effect) {
    if (points.size() < 3) return;
    std::vector<RenderVertex> tris;
    tris.reserve((points.size() - 2) * 3);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        tris.push_back(points[0]);
        tris.push_back(points[i]);
        tris.push_back(points[i + 1]);
    }
    drawTriangles(nullptr, tris, effect);
}

void Renderer::fillRect(const RenderRect& r, Rgba color) {
    const RenderVertex q[4] = {{r.x, r.y, 0, 1, color},
                               {r.x + r.w, r.y, 1, 1, color},
                               {r.x + r.w, r.y + r.h, 1, 0, color},
                               {r.x, r.y + r.h, 0, 0, color}};
    drawQuad(nullptr, q);
}

}  // namespace engine
