#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/frame_record.h"
#include "engine/render/renderer.h"

struct SDL_Surface;

namespace engine {

// The headless backend: rasterises into an SDL software surface, so it needs
// no window and no display. The window backend presents the same surface.
//
// A scene's frame is first recorded, then compared with the frame before: only the parts of the
// surface where the two may differ are cleared and drawn again, every draw that touches them
// replayed in order and cut to them. What does not change from frame to frame (the city's map)
// is drawn once and kept, and every pixel is what a full redraw would give. Draws made directly
// (outside renderScene) are drawn at once, and the next frame is drawn whole.
class SoftwareRenderer : public Renderer {
public:
    // Design size, and the pixel scale of the surface (2 draws at double size).
    SoftwareRenderer(int designWidth, int designHeight, float pixelScale = 1.0f);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    int width() const override { return designWidth_; }
    int height() const override { return designHeight_; }

    void renderScene(Scene& scene) override;
    // Off: every frame is drawn whole (to measure drawing itself).
    void setRedrawOnlyChanges(bool on);
    // The surface boxes the last frame drew, for tests and the frame statistics.
    const std::vector<PixelBox>& redrawnBoxes() const { return redrawn_; }

    void beginFrame(Rgba clear) override;
    void endFrame() override {}
    void drawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                       const RenderEffect* effect = nullptr) override;
    void drawQuad(const Texture* texture, const RenderVertex (&corners)[4],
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
    struct StencilLevel {
        std::uint8_t bit;
        float threshold;
        bool inverted;
    };

    // What a pixel must find in the stencil to be drawn, and what drawing into it marks.
    struct StencilTest {
        std::uint8_t mask = 0, value = 0;
        std::uint8_t writeBit = 0;
        float writeThreshold = 0;
        bool writing = false;
    };

    // The draws themselves, with no recording.
    void drawTrianglesNow(const Texture* texture, std::span<const RenderVertex> vertices,
                          const RenderEffect* effect);
    void drawQuadNow(const Texture* texture, const RenderVertex (&corners)[4], const RenderEffect* effect);
    void pushClipNow(const RenderRect& rect);
    void beginStencilNow(float alphaThreshold, bool inverted);
    void popStencilNow();
    // The surface pixels vertices may touch.
    PixelBox reach(std::span<const RenderVertex> vertices) const;
    PixelBox pixelsOf(const RenderRect& rect) const;
    // Draws the recorded frame again into the box of the surface.
    void replay(const FrameRecord& frame, const PixelBox& box);
    // The same from the command before `first`, or from a cleared box when it is 0.
    void replayFrom(const FrameRecord& frame, const PixelBox& box, std::size_t first);
    // The box within `within` where the quad sets every pixel opaque, whatever was there.
    PixelBox opaqueInside(const Texture* texture, const RenderVertex (&corners)[4],
                          const PixelBox& within) const;
    // One past the last command that sets every pixel of the box whatever was there, after which
    // the box is drawn without its clear and the commands before; 0 when there is none.
    std::size_t hiddenBefore(const FrameRecord& frame, const PixelBox& box) const;
    // A draw made outside a recorded frame: the next frame starts afresh.
    void drawnDirectly() { kept_ = false; }

    void rasterise(const Texture* texture, const RenderVertex& a, const RenderVertex& b,
                   const RenderVertex& c, const RenderEffect* effect);
    // An upright quad of one colour whose texture runs along its sides; false when it is not one.
    bool drawUprightQuad(const Texture* texture, const RenderVertex (&corners)[4],
                         const RenderEffect* effect);
    PixelBox clipBox() const;
    StencilTest stencilTest() const;
    // Blends (or marks the stencil with) one source pixel, straight alpha 0..255.
    void plot(std::size_t index, std::uint8_t* d, const StencilTest& st, std::uint8_t r, std::uint8_t g,
              std::uint8_t b, std::uint8_t a);
    void clearStencilBit(std::uint8_t bit);

    int designWidth_, designHeight_;
    float scale_;
    int pixelWidth_, pixelHeight_;
    SDL_Surface* surface_ = nullptr;
    std::vector<PixelBox> clips_;
    std::vector<std::uint8_t> stencil_;
    std::vector<StencilLevel> stencilLevels_;
    bool writingStencil_ = false;
    // Any bit set since the last clear (most frames use no stencil and skip clearing it), the box
    // holding every bit set, and each level's own box: a level clears only where its bit was set,
    // so sibling clips (a grid of clipped cells) do not each clear the box of all of them.
    bool stencilDirty_ = false;
    PixelBox stencilBox_;
    PixelBox bitBoxes_[8];
    void markStencil(std::uint8_t bit, int x0, int y0, int x1, int y1);
    void forgetStencilBoxes();

    bool redrawOnlyChanges_ = true;
    bool recording_ = false;
    // The surface shows the frame `kept_` records.
    bool kept_ = false;
    FrameRecord frame_, previous_;
    std::vector<PixelBox> redrawn_;
    // Texel column and row per pixel column and row of the quad being drawn.
    std::vector<int> spanTexels_, rowTexels_;
    // A scaled row's texels, gathered to be blended in steps.
    std::vector<std::uint32_t> gathered_;
};

}  // namespace engine
