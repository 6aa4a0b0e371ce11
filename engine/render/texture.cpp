#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key)
    : width_(width), height_(height), pixels_(std::move(rgba)), key_(std::move(key)) {
    pixels_.resize(static_cast<std::size_t>(std::max(0, width_)) * std::max(0, height_) * 4);
    opaque_ = true;
    for (std::size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels), path);
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::solid(int width, int height, Rgba color, std::string key) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    return std::make_shared<Texture>(width, height, std::move(pixels), std::move(key));
}

Rgba Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba Texture::sample(float u, float v) const {
    if (width_ <= 0 || height_ <= 0) return {0, 0, 0, 0};
    int x = static_cast<int>(std::floor(u * width_));
    int y = static_cast<int>(std::floor(v * height_));
    return pixel(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
}

}  // namespace engine
