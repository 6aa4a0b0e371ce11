#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Surface;

namespace engine {

// The headless backend: rasterises into an SDL software surface, so it needs
// no window and no display. The window backend presents the same surface.
class SoftwareRenderer : public Renderer {
public:
    // Design size, and the pixel scale of the surface (2 draws at double size).
    SoftwareRenderer(int designWidth, int designHeight, float pixelScale = 1.0f);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    int width() const override { return designWidth_; }
    int height() const override { return designHeight_; }

    void beginFrame(Rgba clear) override;
    void endFrame() override {}
    void drawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                       const RenderEffect* effect = nullptr) override;
    void pushClipRect(const RenderRect& rect) override;
    void popClipRect() override;
    void beginStencil(float alphaThreshold, bool inverted) override;
    void endStencil() override;
    void popStencil() override;
    Rgba readPixel(float x, float y) const override;
    bool saveScreenshot(const std::string& path) const override;

    SDL_Surface* surface() const { return surface_; }
    // A pixel of the surface, top row first.
    Rgba surfacePixel(int px, int py) const;
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

private:
    struct PixelBox {
        int x0, y0, x1, y1;  // half-open, surface rows top first
    };
    struct StencilLevel {
        std::uint8_t bit;
        float threshold;
        bool inverted;
    };

    void rasterise(const Texture* texture, const RenderVertex& a, const RenderVertex& b,
                   const RenderVertex& c, const RenderEffect* effect);
    bool stencilPasses(std::size_t index) const;

    int designWidth_, designHeight_;
    float scale_;
    int pixelWidth_, pixelHeight_;
    SDL_Surface* surface_ = nullptr;
    std::vector<PixelBox> clips_;
    std::vector<std::uint8_t> stencil_;
    std::vector<StencilLevel> stencilLevels_;
    bool writingStencil_ = false;
};

}  // namespace engine
