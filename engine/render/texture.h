#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_types.h"

namespace engine {

// An image in memory, 8-bit rows with straight alpha, top row first: RGBA, or RGB (three bytes a
// texel) for an opaque picture the file gives without alpha, a quarter smaller, or one byte a texel
// into a palette of at most 256 colours (a large picture of few colours, a glyph). Both backends
// draw from this copy, so headless and window output agree. Its texels never change.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key = {});
    // Pixels whose opacity the decoder already knows.
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key, bool opaque);
    // An opaque picture at three bytes a texel.
    static std::shared_ptr<Texture> opaqueRgb(int width, int height, std::vector<std::uint8_t> rgb,
                                              std::string key = {});
    // An opaque picture at one byte a texel, each an index into `palette` (RGBA, alpha 255).
    static std::shared_ptr<Texture> opaqueIndexed(int width, int height, std::vector<std::uint8_t> indices,
                                                  std::vector<std::uint32_t> palette, std::string key = {});
    // One byte a texel into a palette of 256 RGBA colours many pictures may share (a glyph's
    // coverage into white of every alpha).
    using Palette = std::shared_ptr<const std::vector<std::uint32_t>>;
    static std::shared_ptr<Texture> indexed(int width, int height, std::vector<std::uint8_t> indices,
                                            Palette palette, std::string key = {});

    // Decodes an image file (PNG, JPEG, ...); nothing when it cannot be read.
    static std::shared_ptr<Texture> load(const std::string& path);
    // A flat rectangle, used for placeholders and tests.
    static std::shared_ptr<Texture> solid(int width, int height, Rgba color, std::string key = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& key() const { return key_; }
    // Bytes a texel: 4, 3 for an opaque picture without alpha, 1 for an index into the palette.
    int channels() const { return channels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The 256 colours an indexed picture's texels name, each four bytes RGBA; null for the others.
    const std::uint32_t* palette() const { return palette_ ? palette_->data() : nullptr; }
    // The memory its texels take (a palette counted with each picture it serves).
    std::size_t bytes() const {
        return pixels_.size() + (palette_ ? palette_->size() * sizeof(std::uint32_t) : 0);
    }
    // Every texel fully opaque (backgrounds, maps): drawn by copying.
    bool isOpaque() const { return opaque_; }
    // Tells this texture from every other one made in the run, one freed before included.
    std::uint64_t serial() const { return serial_; }

    // The texels of a row that show: [first, end) holds every texel with any alpha, and `opaque`
    // says each of them is fully opaque. Found on first use.
    struct RowSpan {
        int first = 0, end = 0;
        bool opaque = false;
    };
    const RowSpan& rowSpan(int y) const;

    Rgba pixel(int x, int y) const;
    // Nearest texel at normalised coordinates, clamped to the edges.
    Rgba sample(float u, float v) const;

private:
    Texture(int width, int height, int channels, std::vector<std::uint8_t> texels, std::string key,
            bool opaque);

    int width_;
    int height_;
    int channels_ = 4;
    std::vector<std::uint8_t> pixels_;
    Palette palette_;
    std::string key_;
    bool opaque_ = false;
    std::uint64_t serial_;
    mutable std::vector<RowSpan> rows_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
