/*
 * Runs a frame from clearing to showing it, and builds the convenience shapes on top of what a
 * backend provides. drawFrame() walks the scene with a TreeDrawer, which passes each node and
 * clipping hook the renderer. The shapes narrow down step by step: rectangles go to drawQuad(),
 * and quads and polygons end in drawTriangles(), so a backend that overrides drawQuad() also
 * serves fillRect() and drawLocalQuad().
 */
#include "engine/render/renderer.h"

#include <vector>

#include "engine/render/stats_overlay.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

void Renderer::renderScene(Scene& scene) {
    drawFrame(scene);
    endFrame();
}

void Renderer::drawFrame(Scene& scene) {
    beginFrame(clearColor_);
    Director& director = Director::getInstance();
    const Vec2 origin = director.getVisibleOrigin();
    // Moves the visible area's bottom-left corner to (0, 0): with a visible origin of (0, 60), a
    // point at y = 60 is drawn at y = 0.
    drawTree(*this, scene, AffineTransform::translation(-origin.x, -origin.y));
    if (director.isDisplayStats()) {
        // Counted before the overlay draws, so the statistics it receives already hold this
        // frame's number.
        director.getFrameStats().setNodesDrawn(StatsOverlay::countDrawnNodes(scene));
        if (!statsOverlay_) statsOverlay_ = std::make_shared<StatsOverlay>();
        statsOverlay_->draw(*this, director.getFrameStats());
    }
}

namespace {

class TreeDrawer : public DrawOrderVisitor {
public:
    explicit TreeDrawer(Renderer& renderer) : renderer_(renderer) {}
    void visit(Node& node, const DrawState& state) override { node.draw(renderer_, state); }
    bool beginChildren(ChildrenDrawHook& hook, const DrawState& state) override {
        return hook.beginChildren(renderer_, state);
    }
    void endChildren(ChildrenDrawHook& hook) override { hook.endChildren(renderer_); }

private:
    Renderer& renderer_;
};

}  // namespace

void drawTree(Renderer& renderer, Node& root, const AffineTransform& parentWorld) {
    TreeDrawer drawer(renderer);
    walkDrawOrder(root, parentWorld, drawer);
}

void Renderer::drawLocalQuad(const AffineTransform& world, const Texture* texture, float x, float y, float w,
                             float h, float u0, float v0, float u1, float v1, Rgba color,
                             const RenderEffect* effect) {
    // Each corner is transformed by itself, so rotation and skew are kept. The bottom corners take
    // v1 and the top ones v0, because v runs down the image while y runs up.
    const Vec2 p0 = world.apply(Vec2{x, y}), p1 = world.apply(Vec2{x + w, y});
    const Vec2 p2 = world.apply(Vec2{x + w, y + h}), p3 = world.apply(Vec2{x, y + h});
    const RenderVertex q[4] = {{p0.x, p0.y, u0, v1, color},
                               {p1.x, p1.y, u1, v1, color},
                               {p2.x, p2.y, u1, v0, color},
                               {p3.x, p3.y, u0, v0, color}};
    drawQuad(texture, q, effect);
}

void Renderer::drawQuad(const Texture* texture, const RenderVertex (&c)[4], const RenderEffect* effect) {
    const RenderVertex tris[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
    drawTriangles(texture, tris, effect);
}

void Renderer::drawConvexPolygon(std::span<const RenderVertex> points, const RenderEffect* effect) {
    // Also guards the reserve below, where size() - 2 would wrap for fewer than two points.
    if (points.size() < 3) return;
    std::vector<RenderVertex> tris;
    tris.reserve((points.size() - 2) * 3);
    // n points give n - 2 triangles: five give (0, 1, 2), (0, 2, 3) and (0, 3, 4), nine vertices
    // in all.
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
