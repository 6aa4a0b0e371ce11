#include "engine/render/picture_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/texture.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void appendChunk(std::string& png, const char* type, const std::string& data) {
    const auto n = static_cast<std::uint32_t>(data.size());
    const char length[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    png.append(length, 4);
    const std::string body = std::string(type, 4) + data;
    png += body;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    const char sum[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    png.append(sum, 4);
}

std::vector<std::uint8_t> rgba(const engine::DecodedPicture& p) {
    if (p.channels == 4) return p.texels;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < p.texels.size(); i += 3)
        out.insert(out.end(), {p.texels[i], p.texels[i + 1], p.texels[i + 2], 255});
    return out;
}

// A 2 x 2 picture of the given form, its rows unfiltered.
std::string pngOf(int depth, int colour, const std::string& rows) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const char header[13] = {0, 0, 0, 2, 0, 0, 0, 2, char(depth), char(colour), 0, 0, 0};
    appendChunk(png, "IHDR", std::string(header, 13));
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(size);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

// Every shipped picture, each filter kind among them: the fast reader gives the image library's
// pixels and opacity exactly.
TEST(PictureDecoder, EveryShippedPictureReadsAsTheImageLibraryReadsIt) {
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(OZU_SOURCE_DIR) / "res")) {
        if (entry.path().extension() != ".png") continue;
        const std::string file = readFile(entry.path());
        engine::DecodedPicture fast, library;
        ASSERT_TRUE(engine::decodePng(file, fast)) << entry.path();
        ASSERT_TRUE(engine::decodeWithImageLibrary(file, "png", library)) << entry.path();
        ASSERT_EQ(fast.width, library.width) << entry.path();
        ASSERT_EQ(fast.height, library.height) << entry.path();
        ASSERT_EQ(fast.opaque, library.opaque) << entry.path();
        // A picture the file gives without alpha (colour type 2) keeps three bytes a texel.
        ASSERT_EQ(fast.channels, file[25] == 2 ? 3 : 4) << entry.path();
        ASSERT_TRUE(rgba(fast) == library.texels) << entry.path();
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

// A damaged file or a form the fast reader does not take goes to the image library, which still
// reads what it can.
TEST(PictureDecoder, OtherFormsAndDamagedFilesAreLeftToTheImageLibrary) {
    // Grey (colour type 0) and 16-bit RGB: forms of no shipped picture.
    const std::string grey = pngOf(8, 0, std::string("\0\x10\x20\0\x30\x40", 6));
    engine::DecodedPicture picture;
    EXPECT_FALSE(engine::decodePng(grey, picture));
    const std::string wide = pngOf(16, 2, std::string(2 * (1 + 2 * 6), '\0'));
    EXPECT_FALSE(engine::decodePng(wide, picture));
    const auto path = std::filesystem::temp_directory_path() / "ozu_grey_picture.png";
    { std::ofstream(path, std::ios::binary) << grey; }
    const auto texture = engine::Texture::load(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixel(1, 0), (engine::Rgba{0x20, 0x20, 0x20, 255}));
    EXPECT_EQ(texture->pixel(1, 1), (engine::Rgba{0x40, 0x40, 0x40, 255}));

    // Two unfiltered rows of two half-transparent texels.
    const std::string row = std::string(1, '\0') + std::string(2 * 4, '\x7f');
    const std::string good = pngOf(8, 6, row + row);
    ASSERT_TRUE(engine::decodePng(good, picture));
    EXPECT_FALSE(picture.opaque);
    std::string flipped = good;
    flipped[flipped.size() - 13] ^= 1;  // the rows' chunk no longer matches its checksum
    EXPECT_FALSE(engine::decodePng(flipped, picture));
    EXPECT_FALSE(engine::decodePng(good.substr(0, good.size() - 12), picture));  // no end chunk
    // Rows one byte short of the picture.
    EXPECT_FALSE(engine::decodePng(pngOf(8, 6, row + row.substr(1)), picture));
    // A filter kind that does not exist.
    EXPECT_FALSE(engine::decodePng(pngOf(8, 6, row + "\x05" + row.substr(1)), picture));
}

}  // namespace

namespace {

// An RGB picture of `colours` colours, each texel's colour from a scatter over them.
engine::DecodedPicture rgbOfColours(int width, int height, int colours) {
    engine::DecodedPicture p;
    p.width = width, p.height = height, p.channels = 3, p.opaque = true;
    for (int i = 0; i < width * height; ++i) {
        const int c = i < colours ? i : (i * 7919) % colours;
        p.texels.insert(p.texels.end(), {static_cast<std::uint8_t>(c * 37), static_cast<std::uint8_t>(c / 3),
                                         static_cast<std::uint8_t>(255 - c % 200)});
    }
    return p;
}

// A picture of at most 256 colours keeps one byte a texel naming its colour, every texel as it
// was; one colour more and the picture is left as it is.
TEST(PictureDecoder, APictureOfFewColoursIsKeptAsIndicesIntoThem) {
    for (const int colours : {1, 2, 255, 256, 257, 600}) {
        SCOPED_TRACE(colours);
        const engine::DecodedPicture rgb = rgbOfColours(37, 29, colours);
        engine::DecodedPicture picture = rgb;
        const bool indexed = indexColours(picture);
        ASSERT_EQ(indexed, colours <= 256);
        if (!indexed) {
            EXPECT_EQ(picture.channels, 3);
            EXPECT_EQ(picture.texels, rgb.texels);
            continue;
        }
        EXPECT_EQ(picture.channels, 1);
        EXPECT_EQ(picture.texels.size(), std::size_t{37 * 29});
        EXPECT_EQ(picture.palette.size(), static_cast<std::size_t>(colours));
        const auto texture = engine::Texture::opaqueIndexed(37, 29, picture.texels, picture.palette);
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 37; ++x) {
                const std::uint8_t* t = &rgb.texels[(y * 37 + x) * 3];
                ASSERT_EQ(texture->pixel(x, y), (engine::Rgba{t[0], t[1], t[2], 255})) << x << "," << y;
            }
    }
}

}  // namespace
