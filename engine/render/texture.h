#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_types.h"

namespace engine {

// An image in memory, RGBA8 with straight alpha, top row first. Both
// backends draw from this copy, so headless and window output agree.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key = {});
    // Pixels whose opacity the decoder already knows.
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key, bool opaque);

    // Decodes an image file (PNG, JPEG, ...); nothing when it cannot be read.
    static std::shared_ptr<Texture> load(const std::string& path);
    // A flat rectangle, used for placeholders and tests.
    static std::shared_ptr<Texture> solid(int width, int height, Rgba color, std::string key = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& key() const { return key_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Every texel fully opaque (backgrounds, maps): drawn by copying.
    bool isOpaque() const { return opaque_; }

    Rgba pixel(int x, int y) const;
    // Nearest texel at normalised coordinates, clamped to the edges.
    Rgba sample(float u, float v) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::string key_;
    bool opaque_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
