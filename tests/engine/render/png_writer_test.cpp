/*
 * Writes small pictures with engine::writePng and reads them back through engine::Texture::load,
 * so the two must agree on every channel. Failures are judged by a false return together with a
 * non-empty error text.
 */
#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/texture.h"

namespace {

// Rows padded past their pixels, every channel different, and half-transparent pixels: a file
// that mixes up rows, pitch, channel order or alpha reads back different.
TEST(PngWriter, WhatIsWrittenReadsBackPixelForPixel) {
    // Each row is 20 bytes of pixels and 12 of padding, 32 in all; the 0xEE filler would show up
    // as wrong pixels if rows were taken as packed.
    const int width = 5, height = 3, pitch = width * 4 + 12;
    std::vector<std::uint8_t> rows(static_cast<size_t>(pitch * height), 0xEE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = rows.data() + y * pitch + x * 4;
            p[0] = static_cast<std::uint8_t>(40 * x + y);
            p[1] = static_cast<std::uint8_t>(200 - 30 * y);
            p[2] = static_cast<std::uint8_t>(7 * x * y);
            p[3] = static_cast<std::uint8_t>(x % 2 ? 128 : 255);
        }
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("ozu_png_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(engine::writePng(path.string(), rows.data(), width, height, pitch, error)) << error;
    const auto back = engine::Texture::load(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    // The size must match before the loop, which indexes the loaded texture by the written
    // picture's bounds.
    ASSERT_EQ(back->width(), width);
    ASSERT_EQ(back->height(), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = rows.data() + y * pitch + x * 4;
            const engine::Rgba want{p[0], p[1], p[2], p[3]};
            EXPECT_EQ(back->pixel(x, y), want) << x << "," << y;
        }
}

TEST(PngWriter, AFileThatCannotBeMadeOrNoPictureIsAnError) {
    std::vector<std::uint8_t> pixel(4, 255);
    std::string error;
    EXPECT_FALSE(engine::writePng("/nonexistent-dir/x.png", pixel.data(), 1, 1, 4, error));
    EXPECT_FALSE(error.empty());
    // A full disk shows only when the buffered bytes go out.
    if (std::filesystem::exists("/dev/full")) {
        // Cleared so that the message from the call before cannot satisfy the next check.
        error.clear();
        EXPECT_FALSE(engine::writePng("/dev/full", pixel.data(), 1, 1, 4, error));
        EXPECT_FALSE(error.empty());
    }
    const auto path = std::filesystem::temp_directory_path() / "ozu_png_none.png";
    // No width, no height, and a pitch too short for its row: two pixels need 8 bytes, not 4.
    for (const auto& [w, h, pitch] : {std::tuple{0, 1, 4}, {1, 0, 4}, {2, 1, 4}}) {
        error.clear();
        EXPECT_FALSE(engine::writePng(path.string(), pixel.data(), w, h, pitch, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
