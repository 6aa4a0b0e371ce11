/*
 * Builds pictures in one of three texel layouts, told apart by channels_: 4 for RGBA, 3 for RGB, 1
 * for indices into palette_. The factories and public constructors all end in the private
 * constructor, which fixes the buffer size that later reads rely on. load picks the layout from
 * what the decoder returns. pixel hides the layout from sample and rowSpan, which read texels
 * through it.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/render/picture_decoder.h"

namespace engine {

namespace {

// Atomic, so textures made on different threads still get different numbers; the first is 1.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

}  // namespace

Texture::Texture(int width, int height, int channels, std::vector<std::uint8_t> texels, std::string key,
                 bool opaque)
    : width_(width),
      height_(height),
      channels_(channels),
      pixels_(std::move(texels)),
      key_(std::move(key)),
      opaque_(opaque),
      serial_(nextSerial()) {
    // Makes the buffer match the stated size whatever was passed in: missing texels become zero
    // bytes, extra ones are cut, and a negative side gives none. pixel checks only coordinates, so
    // it depends on this.
    pixels_.resize(static_cast<std::size_t>(std::max(0, width_)) * std::max(0, height_) * channels_);
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key)
    : Texture(width, height, 4, std::move(rgba), std::move(key), false) {
    opaque_ = true;
    // Scans the alpha bytes at 3, 7, 11 and so on, stopping at the first that is not 255. It runs
    // after the resize, so padded texels count as transparent.
    for (std::size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string key, bool opaque)
    : Texture(width, height, 4, std::move(rgba), std::move(key), opaque) {}

std::shared_ptr<Texture> Texture::opaqueRgb(int width, int height, std::vector<std::uint8_t> rgb,
                                            std::string key) {
    return std::shared_ptr<Texture>(new Texture(width, height, 3, std::move(rgb), std::move(key), true));
}

std::shared_ptr<Texture> Texture::opaqueIndexed(int width, int height, std::vector<std::uint8_t> indices,
                                                std::vector<std::uint32_t> palette, std::string key) {
    // Filled to 256 entries so that any index byte is in range. With three colours given, entries
    // 3 to 255 repeat the third; with none, all are the same.
    palette.resize(256, palette.empty() ? 0xFF000000u : palette.back());
    auto t =
        std::shared_ptr<Texture>(new Texture(width, height, 1, std::move(indices), std::move(key), true));
    t->palette_ = std::make_shared<const std::vector<std::uint32_t>>(std::move(palette));
    return t;
}

std::shared_ptr<Texture> Texture::indexed(int width, int height, std::vector<std::uint8_t> indices,
                                          Palette palette, std::string key) {
    if (!palette || palette->size() != 256) return nullptr;
    auto t =
        std::shared_ptr<Texture>(new Texture(width, height, 1, std::move(indices), std::move(key), true));
    // Judges opacity by the colours the texels use, not by the whole palette, since a shared
    // palette may hold translucent entries this picture never names.
    for (const std::uint8_t i : t->pixels_)
        if (((*palette)[i] >> 24) != 255) {
            t->opaque_ = false;
            break;
        }
    t->palette_ = std::move(palette);
    return t;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto dot = path.find_last_of('.');
    const std::string_view type =
        dot == std::string::npos ? std::string_view() : std::string_view(path).substr(dot + 1);
    DecodedPicture picture;
    if (!decodePng(file, picture) && !decodeWithImageLibrary(file, type, picture)) return nullptr;
    // A large opaque picture of few colours (the city's ground) keeps a byte a texel, not three.
    constexpr std::size_t LARGE = 1u << 20;
    // With three bytes a texel, 592 by 592 (1,051,392 bytes) reaches the bound and 591 by 591 does
    // not. The channel count is tested only afterwards, because this step may change the layout.
    if (picture.channels == 3 && picture.texels.size() >= LARGE) indexColours(picture);
    if (picture.channels == 1)
        return opaqueIndexed(picture.width, picture.height, std::move(picture.texels),
                             std::move(picture.palette), path);
    if (picture.channels == 3)
        return opaqueRgb(picture.width, picture.height, std::move(picture.texels), path);
    return std::make_shared<Texture>(picture.width, picture.height, std::move(picture.texels), path,
                                     picture.opaque);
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
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * channels_];
    // Here the texel is an index, so p moves to the four bytes of its palette colour and the
    // return below reads it like RGBA.
    if (channels_ == 1) p = reinterpret_cast<const std::uint8_t*>(palette_->data() + *p);
    return {p[0], p[1], p[2], channels_ == 3 ? std::uint8_t{255} : p[3]};
}

// The first call works out every row and later calls only look up. y must lie in [0, height), as
// it is not checked. Alphas 0, 0, 255, 128, 0 give [2, 4) and not opaque; a fully transparent row
// gives an empty span at the right edge.
const Texture::RowSpan& Texture::rowSpan(int y) const {
    if (rows_.empty()) {
        rows_.resize(static_cast<std::size_t>(std::max(0, height_)));
        for (int row = 0; row < height_; ++row) {
            RowSpan& span = rows_[row];
            if (channels_ == 3 || (channels_ == 1 && opaque_)) {
                span = {0, width_, true};
                continue;
            }
            auto alpha = [&](int x) { return pixel(x, row).a; };
            int first = 0, end = width_;
            while (first < end && alpha(first) == 0) ++first;
            while (end > first && alpha(end - 1) == 0) --end;
            bool opaque = true;
            for (int x = first; x < end && opaque; ++x) opaque = alpha(x) == 255;
            span = {first, end, opaque};
        }
    }
    return rows_[static_cast<std::size_t>(y)];
}

Rgba Texture::sample(float u, float v) const {
    if (width_ <= 0 || height_ <= 0) return {0, 0, 0, 0};
    int x = static_cast<int>(std::floor(u * width_));
    int y = static_cast<int>(std::floor(v * height_));
    // The clamp matters at the far edge: with a width of 4, u = 0.6 gives texel 2, but u = 1 gives
    // 4, which is brought back to 3.
    return pixel(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
}

}  // namespace engine
