#include "engine/render/software_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr std::size_t kMaxStencilLevels = 8;

float edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Top-left fill rule, so two triangles sharing an edge never both cover a pixel.
bool isTopLeft(float ax, float ay, float bx, float by) {
    return (ay == by && bx < ax) || (by < ay);
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void applyEffect(const RenderEffect& e, float& r, float& g, float& b, float& a) {
    r *= e.colorDelta.r;
    g *= e.colorDelta.g;
    b *= e.colorDelta.b;
    a *= e.colorDelta.a;
    if (e.grayScale > 0) {
        const float grey = 0.299f * r + 0.587f * g + 0.114f * b;
        const float k = std::min(e.grayScale, 1.0f);
        r += (grey - r) * k;
        g += (grey - g) * k;
        b += (grey - b) * k;
    }
    if (e.maskColor.a > 0) {
        r *= e.maskColor.r;
        g *= e.maskColor.g;
        b *= e.maskColor.b;
    }
    if (e.brightness > 0) {
        r += e.brightness;
        g += e.brightness;
        b += e.brightness;
    }
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int designWidth, int designHeight, float pixelScale)
    : designWidth_(designWidth),
      designHeight_(designHeight),
      scale_(pixelScale > 0 ? pixelScale : 1.0f),
      pixelWidth_(std::max(1, static_cast<int>(std::lround(designWidth * scale_)))),
      pixelHeight_(std::max(1, static_cast<int>(std::lround(designHeight * scale_)))) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    stencil_.assign(static_cast<std::size_t>(pixelWidth_) * pixelHeight_, 0);
    beginFrame({0, 0, 0, 255});
}

SoftwareRenderer::~SoftwareRenderer() {
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareRenderer::beginFrame(Rgba clear) {
    if (!surface_) return;
    auto* px = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < pixelHeight_; ++y) {
        std::uint8_t* row = px + y * surface_->pitch;
        for (int x = 0; x < pixelWidth_; ++x) {
            row[x * 4] = clear.r;
            row[x * 4 + 1] = clear.g;
            row[x * 4 + 2] = clear.b;
            row[x * 4 + 3] = clear.a;
        }
    }
    std::fill(stencil_.begin(), stencil_.end(), 0);
    clips_.clear();
    stencilLevels_.clear();
    writingStencil_ = false;
}

void SoftwareRenderer::pushClipRect(const RenderRect& r) {
    PixelBox box{static_cast<int>(std::lround(r.x * scale_)),
                 static_cast<int>(std::lround(pixelHeight_ - (r.y + r.h) * scale_)),
                 static_cast<int>(std::lround((r.x + r.w) * scale_)),
                 static_cast<int>(std::lround(pixelHeight_ - r.y * scale_))};
    if (!clips_.empty()) {
        const PixelBox& outer = clips_.back();
        box = {std::max(box.x0, outer.x0), std::max(box.y0, outer.y0), std::min(box.x1, outer.x1),
               std::min(box.y1, outer.y1)};
    }
    clips_.push_back(box);
}

void SoftwareRenderer::popClipRect() {
    if (!clips_.empty()) clips_.pop_back();
}

void SoftwareRenderer::beginStencil(float alphaThreshold, bool inverted) {
    if (stencilLevels_.size() >= kMaxStencilLevels) {
        logOnce("render:stencil-depth", "renderer: stencil clipping nested too deep, inner levels ignored");
        stencilLevels_.push_back({0, alphaThreshold, inverted});
        writingStencil_ = true;
        return;
    }
    const auto bit = static_cast<std::uint8_t>(1u << stencilLevels_.size());
    for (auto& s : stencil_) s &= static_cast<std::uint8_t>(~bit);
    stencilLevels_.push_back({bit, alphaThreshold, inverted});
    writingStencil_ = true;
}

void SoftwareRenderer::endStencil() {
    writingStencil_ = false;
}

void SoftwareRenderer::popStencil() {
    if (stencilLevels_.empty()) return;
    const std::uint8_t bit = stencilLevels_.back().bit;
    for (auto& s : stencil_) s &= static_cast<std::uint8_t>(~bit);
    stencilLevels_.pop_back();
    writingStencil_ = false;
}

bool SoftwareRenderer::stencilPasses(std::size_t index) const {
    const std::size_t active = writingStencil_ ? stencilLevels_.size() - 1 : stencilLevels_.size();
    for (std::size_t i = 0; i < active; ++i) {
        const StencilLevel& level = stencilLevels_[i];
        if (level.bit == 0) continue;
        const bool marked = (stencil_[index] & level.bit) != 0;
        if (marked == level.inverted) return false;
    }
    return true;
}

void SoftwareRenderer::drawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                     const RenderEffect* effect) {
    if (!surface_) return;
    if (effect && effect->isIdentity()) effect = nullptr;
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        rasterise(texture, vertices[i], vertices[i + 1], vertices[i + 2], effect);
    }
}

void SoftwareRenderer::rasterise(const Texture* texture, const RenderVertex& va, const RenderVertex& vb,
                                 const RenderVertex& vc, const RenderEffect* effect) {
    const float ax = va.x * scale_, ay = pixelHeight_ - va.y * scale_;
    float bx = vb.x * scale_, by = pixelHeight_ - vb.y * scale_;
    float cx = vc.x * scale_, cy = pixelHeight_ - vc.y * scale_;
    const RenderVertex* pb = &vb;
    const RenderVertex* pc = &vc;
    float area = edge(ax, ay, bx, by, cx, cy);
    if (area == 0 || !std::isfinite(area)) return;
    if (area < 0) {
        std::swap(bx, cx);
        std::swap(by, cy);
        std::swap(pb, pc);
        area = -area;
    }

    PixelBox box{0, 0, pixelWidth_, pixelHeight_};
    if (!clips_.empty()) box = clips_.back();
    const int x0 = std::max(box.x0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
    const int x1 = std::min(box.x1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
    const int y0 = std::max(box.y0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
    const int y1 = std::min(box.y1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
    if (x0 >= x1 || y0 >= y1) return;

    // Edge i is opposite vertex i; the bias drops pixels exactly on edges that are not top-left.
    const bool tl0 = isTopLeft(bx, by, cx, cy), tl1 = isTopLeft(cx, cy, ax, ay),
               tl2 = isTopLeft(ax, ay, bx, by);
    const StencilLevel* writing =
        writingStencil_ && !stencilLevels_.empty() ? &stencilLevels_.back() : nullptr;
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    const float inv = 1.0f / area;

    for (int py = y0; py < y1; ++py) {
        const float sy = py + 0.5f;
        for (int px = x0; px < x1; ++px) {
            const float sx = px + 0.5f;
            const float w0 = edge(bx, by, cx, cy, sx, sy);
            const float w1 = edge(cx, cy, ax, ay, sx, sy);
            const float w2 = edge(ax, ay, bx, by, sx, sy);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2)) continue;
            const std::size_t index = static_cast<std::size_t>(py) * pixelWidth_ + px;
            if (!stencilPasses(index)) continue;

            const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
            float r = (va.color.r * l0 + pb->color.r * l1 + pc->color.r * l2) / 255.0f;
            float g = (va.color.g * l0 + pb->color.g * l1 + pc->color.g * l2) / 255.0f;
            float b = (va.color.b * l0 + pb->color.b * l1 + pc->color.b * l2) / 255.0f;
            float a = (va.color.a * l0 + pb->color.a * l1 + pc->color.a * l2) / 255.0f;
            if (texture) {
                const float u = va.u * l0 + pb->u * l1 + pc->u * l2;
                const float v = va.v * l0 + pb->v * l1 + pc->v * l2;
                const Rgba t = texture->sample(u, v);
                r *= t.r / 255.0f;
                g *= t.g / 255.0f;
                b *= t.b / 255.0f;
                a *= t.a / 255.0f;
            }
            if (effect) applyEffect(*effect, r, g, b, a);

            if (writing) {
                if (writing->bit && a > writing->threshold) stencil_[index] |= writing->bit;
                continue;
            }
            if (a <= 0) continue;
            std::uint8_t* d = pixels + py * surface_->pitch + px * 4;
            const float da = d[3] / 255.0f;
            const float outA = a + da * (1 - a);
            auto mix = [&](std::uint8_t dst, float src) {
                return outA <= 0 ? std::uint8_t{0} : toByte((src * a + dst / 255.0f * da * (1 - a)) / outA);
            };
            d[0] = mix(d[0], r);
            d[1] = mix(d[1], g);
            d[2] = mix(d[2], b);
            d[3] = toByte(outA);
        }
    }
}

Rgba SoftwareRenderer::readPixel(float x, float y) const {
    const int px = static_cast<int>(std::floor(x * scale_));
    return surfacePixel(px, pixelHeight_ - 1 - static_cast<int>(std::floor(y * scale_)));
}

Rgba SoftwareRenderer::surfacePixel(int px, int py) const {
    if (!surface_ || px < 0 || py < 0 || px >= pixelWidth_ || py >= pixelHeight_) return {0, 0, 0, 0};
    const auto* d = static_cast<const std::uint8_t*>(surface_->pixels) + py * surface_->pitch + px * 4;
    return {d[0], d[1], d[2], d[3]};
}

bool SoftwareRenderer::saveScreenshot(const std::string& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log("renderer: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
