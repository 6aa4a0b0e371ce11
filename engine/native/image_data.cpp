/*
 * Decodes a picture once and keeps one alpha byte per pixel, row by row without padding, so
 * getAlpha is a plain array lookup.
 */
#include "engine/native/image_data.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/render/asset_paths.h"

namespace engine {

ImageData::ImageData(const std::string& path) {
    // Found the way sprites find their pictures, so a button tests the picture it shows.
    std::string full = resolveAsset(path);
    SDL_Surface* loaded = full.empty() ? nullptr : IMG_Load(full.c_str());
    if (!loaded) {
        logOnce("image-data:" + path, "image data: cannot load " + path);
        return;
    }
    // RGBA32 names the byte order in memory on every platform, so alpha is the fourth byte of a
    // pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return;
    width_ = rgba->w;
    height_ = rgba->h;
    alpha_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, which may exceed width * 4.
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < width_; ++x)
            alpha_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

int ImageData::getAlpha(int column, int row) const {
    // Columns count from 1 and rows from 0: in an image 4 wide, column 3 of row 2 reads index 2 *
    // 4 + 2 = 10.
    if (column < 1 || column > width_ || row < 0 || row >= height_) return 0;
    return alpha_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(column - 1)];
}

}  // namespace engine
