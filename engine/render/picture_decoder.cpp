/*
 * Turns picture files into 8-bit texel rows, with a fast path for plain PNG and a general one
 * through SDL_image. decodePng() walks the chunks, inflates the whole stream into one buffer and
 * unfilters it there, returning false for whatever it does not handle so that
 * decodeWithImageLibrary() can be tried on the same bytes. indexColours() is a separate step for
 * RGB results, replacing three bytes a texel by one index and a palette. The only state kept
 * between calls is one inflater for each thread.
 */
#include "engine/render/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures are not ours to decode: the general decoder says why.
constexpr std::uint32_t MAX_SIDE = 16384;

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

libdeflate_decompressor* decompressor() {
    // One decompressor serves all pictures of a thread, which saves allocating it each time; it
    // must not be shared, as it holds working state during a call. It is freed when the thread
    // ends.
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(
        libdeflate_alloc_decompressor());
    return d.get();
}

inline std::uint8_t paeth(int a, int b, int c) {
    // The distances of a, b and c from the estimate a + b - c, with the estimate cancelled out.
    // For a = 50, b = 60, c = 40 they are 20, 10 and 30, so b is taken. Ties must go to a, then b,
    // then c, as PNG defines it, or the rows decode wrongly.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes a row's filter in place; `prior` is the row above unfiltered, null for the first row.
template <int BPP>
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes) {
    // Sums wrap modulo 256, as the filters require. Bytes left of the first texel and above the
    // first row count as zero, which is why some loops start at BPP. Going left to right matters:
    // row[i - BPP] must already be unfiltered.
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = BPP; i < bytes; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - BPP]);
            return true;
        case 2:
            if (prior)
                for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < bytes; ++i) {
                const int left = i >= BPP ? row[i - BPP] : 0, up = prior ? prior[i] : 0;
                // Added as int before halving: 200 and 101 give 150, while a sum cut to a byte
                // would give 22.
                row[i] = static_cast<std::uint8_t>(row[i] + ((left + up) >> 1));
            }
            return true;
        case 4:
            // With nothing above, the predictor always picks the left byte, so this is the same as
            // filter 1.
            if (!prior) {
                for (std::size_t i = BPP; i < bytes; ++i)
                    row[i] = static_cast<std::uint8_t>(row[i] + row[i - BPP]);
                return true;
            }
            // For the first texel left and upper left are zero, and the predictor comes down to
            // the byte above.
            for (std::size_t i = 0; i < BPP; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
            for (std::size_t i = BPP; i < bytes; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + paeth(row[i - BPP], prior[i], prior[i - BPP]));
            return true;
        default:
            return false;
    }
}

}  // namespace

bool decodePng(std::string_view file, DecodedPicture& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(file.data());
    const std::size_t size = file.size();
    // The 8 signature bytes and a whole IHDR chunk: 13 bytes of data plus 12 of length, type and
    // checksum.
    if (size < 8 + 25 || std::memcmp(p, SIGNATURE, 8) != 0) return false;

    std::uint32_t width = 0, height = 0;
    int channels = 0;
    const unsigned char* idat = nullptr;
    std::size_t idatBytes = 0;
    std::vector<unsigned char> joined;  // only when the stream is split over several chunks
    bool ended = false;
    for (std::size_t at = 8; at + 12 <= size && !ended;) {
        const std::uint32_t length = bigEndian(p + at);
        // Compared by subtraction, which cannot wrap because the loop condition ensures at + 12 <=
        // size; adding a huge length to `at` could overflow where size_t has 32 bits.
        if (length > size - at - 12) return false;
        const unsigned char* type = p + at + 4;
        const unsigned char* data = p + at + 8;
        // The checksum covers the four type bytes and the data, but not the length.
        if (libdeflate_crc32(0, type, length + 4) != bigEndian(data + length)) return false;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13 || at != 8) return false;
            width = bigEndian(data);
            height = bigEndian(data + 4);
            const int depth = data[8], colour = data[9];
            if (depth != 8 || (colour != 2 && colour != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return false;
            channels = colour == 6 ? 4 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // channels is still 0 until an IHDR has been accepted, so this refuses image data that
            // comes before it.
            if (!channels) return false;
            if (!idat) {
                // A single IDAT is read straight from the file's bytes; a copy is made only when a
                // second one arrives.
                idat = data;
                idatBytes = length;
            } else {
                if (joined.empty()) joined.assign(idat, idat + idatBytes);
                joined.insert(joined.end(), data, data + length);
            }
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            return false;  // a transparent colour key: the general decoder applies it
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (!(type[0] & 0x20)) {
            return false;  // a critical chunk this reader does not know
        }
        at += std::size_t{length} + 12;
    }
    if (!ended || !idat || width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return false;
    if (!joined.empty()) {
        idat = joined.data();
        idatBytes = joined.size();
    }

    // The stream inflates in place, and each row is unfiltered and moved up to its final place
    // from the top down, never overtaking the filtered rows still to come.
    const std::size_t rowBytes = std::size_t{width} * channels;
    const std::size_t filtered = (rowBytes + 1) * height;
    std::vector<std::uint8_t> texels(filtered);
    std::uint8_t* base = texels.data();
    // With no pointer for the actual size, libdeflate succeeds only if the output fills the buffer
    // exactly, so every row below is present.
    if (libdeflate_zlib_decompress(decompressor(), idat, idatBytes, base, filtered, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return false;

    bool opaque = true;
    for (std::uint32_t y = 0; y < height; ++y) {
        // For rows of 6 bytes, row 2 has its filter byte at 14 and its texels at 15 to 20, and
        // they move to 12 to 17; row 3 starts at 21, untouched. `above` is the previous row at its
        // final place, already unfiltered. Source and target overlap, hence memmove.
        std::uint8_t* row = base + y * (rowBytes + 1);
        std::uint8_t* dest = base + y * rowBytes;
        const std::uint8_t* above = y ? dest - rowBytes : nullptr;
        const bool ok = channels == 4 ? unfilter<4>(row[0], row + 1, above, rowBytes)
                                      : unfilter<3>(row[0], row + 1, above, rowBytes);
        if (!ok) return false;
        std::memmove(dest, row + 1, rowBytes);
        if (channels == 4)
            for (std::size_t i = 3; i < rowBytes && opaque; i += 4) opaque = dest[i] == 255;
    }
    texels.resize(rowBytes * height);
    // `out` is written only from here on, so a false return leaves it unchanged.
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.channels = channels;
    out.texels = std::move(texels);
    out.opaque = opaque;
    return true;
}

bool indexColours(DecodedPicture& picture) {
    if (picture.channels != 3) return false;
    const std::size_t count = picture.texels.size() / 3;
    // Colours by a small open hash; the run of one colour before the texel needs no look-up.
    constexpr std::uint32_t SLOTS = 1024, EMPTY = 0xFFFFFFFFu;
    std::vector<std::uint32_t> keys(SLOTS, EMPTY);
    std::vector<std::uint8_t> slotIndex(SLOTS);
    std::vector<std::uint32_t> palette;
    auto indexOf = [&](std::uint32_t rgb) -> int {
        // The top 10 of 32 bits give a slot from 0 to 1023. At most 256 slots are ever filled, so
        // the probing always meets an empty one.
        std::uint32_t slot = (rgb * 2654435761u) >> 22;
        while (keys[slot] != EMPTY) {
            if (keys[slot] == rgb) return slotIndex[slot];
            slot = (slot + 1) & (SLOTS - 1);
        }
        if (palette.size() == 256) return -1;
        keys[slot] = rgb;
        slotIndex[slot] = static_cast<std::uint8_t>(palette.size());
        // Built byte by byte so that memory holds R, G, B, A on either byte order.
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
                                       static_cast<std::uint8_t>(rgb >> 16), 255};
        std::uint32_t rgba;
        std::memcpy(&rgba, bytes, 4);
        palette.push_back(rgba);
        return static_cast<int>(palette.size() - 1);
    };
    // The indices go to a buffer of their own, so a picture of too many colours is left as it was.
    std::vector<std::uint8_t> indices(count);
    const std::uint8_t* t = picture.texels.data();
    // A colour has only 24 bits, so EMPTY equals none of them and the first texel is always looked
    // up.
    std::uint32_t last = EMPTY;
    int index = 0;
    for (std::size_t i = 0; i < count; ++i, t += 3) {
        const std::uint32_t rgb = t[0] | (std::uint32_t{t[1]} << 8) | (std::uint32_t{t[2]} << 16);
        if (rgb != last) {
            index = indexOf(rgb);
            if (index < 0) return false;
            last = rgb;
        }
        indices[i] = static_cast<std::uint8_t>(index);
    }
    picture.texels = std::move(indices);
    picture.palette = std::move(palette);
    picture.channels = 1;
    return true;
}

bool decodeWithImageLibrary(std::string_view file, std::string_view type, DecodedPicture& out) {
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    // The library needs a terminated string, which a string_view does not promise.
    const std::string typeName(type);
    // The 1 hands the stream over: SDL_image closes it on failure too.
    SDL_Surface* raw = rw ? IMG_LoadTyped_RW(rw, 1, typeName.c_str()) : nullptr;
    if (!raw) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.channels = 4;
    out.texels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because the surface's pitch may be larger than width * 4,
        // while the texels are packed without gaps.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::memcpy(out.texels.data() + static_cast<std::size_t>(y) * rgba->w * 4, row,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out.opaque = true;
    for (std::size_t i = 3; i < out.texels.size() && out.opaque; i += 4) out.opaque = out.texels[i] == 255;
    return true;
}

}  // namespace engine
