#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The alpha channel of an image file, for hit tests on irregular shapes.
class ImageData {
public:
    // Found as sprites find their pictures (engine::resolveAsset). An image that cannot be
    // loaded is 0 x 0.
    explicit ImageData(const std::string& path);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Column 1..width, row 0..height-1 counted from the image's top; 0 means fully
    // transparent. Anything outside the image reads 0.
    int getAlpha(int column, int row) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> alpha_;
};

}  // namespace engine
