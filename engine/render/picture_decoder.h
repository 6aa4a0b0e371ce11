#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// A picture decoded straight into 8-bit rows, top row first: RGBA, RGB (three bytes a texel) for a
// picture the file gives without alpha, or one byte a texel into `palette` (see indexColours).
struct DecodedPicture {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> texels;
    // RGBA, alpha 255, when channels is 1.
    std::vector<std::uint32_t> palette;
    // Every texel fully opaque.
    bool opaque = false;
};

// Decodes the PNG forms every shipped picture has (8 bits a channel, RGB or RGBA, not interlaced)
// in one pass of the inflater into the final rows, a few times faster than the image library.
// False for any other form or a damaged file (a chunk's checksum, a short or long stream), which
// the image library then takes.
bool decodePng(std::string_view file, DecodedPicture& out);

// An RGB picture of at most 256 colours turned into one byte a texel and the list of its colours,
// a third of its size with the same texels; false (the picture as it was) for one of more colours.
bool indexColours(DecodedPicture& picture);

// Any form the image library reads (PNG, JPEG, ...), as RGBA; `type` is the file's extension, for
// the forms that cannot be told by their first bytes.
bool decodeWithImageLibrary(std::string_view file, std::string_view type, DecodedPicture& out);

}  // namespace engine
