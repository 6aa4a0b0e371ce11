#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Writes 8-bit RGBA rows, top row first, `pitch` bytes apart, as a PNG file. The fastest
// compression is used: screenshots are taken after many steps of a scripted run, and the default
// level took most of the time of a screenshot. False, with the reason in `error`, when the file
// cannot be written.
bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height, int pitch,
              std::string& error);

}  // namespace engine
