#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/base/affine_transform.h"
#include "engine/render/render_types.h"
#include "engine/render/renderer_fwd.h"
#include "engine/scene/draw_order.h"

namespace engine {

class Node;
class StatsOverlay;
class Texture;

// What nodes draw through. Coordinates are design coordinates (origin at the
// bottom-left of the visible area, y up); vertices arrive already placed in
// them, so the renderer never needs the node tree.
class Renderer : public SceneRenderer {
public:
    ~Renderer() override = default;

    // One frame of the director: clear, draw the tree (and the frame statistics over it when the
    // director shows them), show.
    void renderScene(Scene& scene) override;
    void setClearColor(Rgba color) { clearColor_ = color; }

    // Design size of the drawing area.
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void beginFrame(Rgba clear) = 0;
    // Shows the frame (window backend); the headless one just keeps it.
    virtual void endFrame() = 0;

    // Triangles, three vertices each; no texture draws the vertex colours.
    virtual void drawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                               const RenderEffect* effect = nullptr) = 0;

    // Clipping to rectangles nests: each push intersects with the one before.
    virtual void pushClipRect(const RenderRect& rect) = 0;
    virtual void popClipRect() = 0;

    // Stencil clipping: what is drawn between beginStencil and endStencil only
    // marks the stencil (texels above the alpha threshold); what follows up to
    // popStencil is drawn only inside the mark, or only outside when inverted.
    virtual void beginStencil(float alphaThreshold, bool inverted) = 0;
    virtual void endStencil() = 0;
    virtual void popStencil() = 0;

    // The pixel at design coordinates (y up); straight alpha.
    virtual Rgba readPixel(float x, float y) const = 0;
    virtual bool saveScreenshot(const std::string& path) const = 0;

    // Two triangles (0, 1, 2) and (0, 2, 3); corners in the order bottom-left, bottom-right,
    // top-right, top-left. A backend may draw the common upright quad faster, with the same pixels.
    virtual void drawQuad(const Texture* texture, const RenderVertex (&corners)[4],
                          const RenderEffect* effect = nullptr);

    // Conveniences built on drawQuad and drawTriangles.
    // A convex polygon, filled as a fan from its first vertex.
    void drawConvexPolygon(std::span<const RenderVertex> points, const RenderEffect* effect = nullptr);
    void fillRect(const RenderRect& rect, Rgba color);
    // A quad of the rectangle (x, y, w, h) of node space, through the node's world transform.
    void drawLocalQuad(const AffineTransform& world, const Texture* texture, float x, float y, float w,
                       float h, float u0, float v0, float u1, float v1, Rgba color,
                       const RenderEffect* effect = nullptr);

protected:
    // A frame without showing it: clear, the tree, the statistics.
    void drawFrame(Scene& scene);

private:
    Rgba clearColor_{0, 0, 0, 255};
    // Made on first use: most runs never show the statistics.
    std::shared_ptr<StatsOverlay> statsOverlay_;
};

// Draws a tree in drawing order (walkDrawOrder), running the clipping hooks around children.
void drawTree(Renderer& renderer, Node& root, const AffineTransform& parentWorld);

}  // namespace engine
