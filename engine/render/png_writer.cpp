/*
 * Writes a block of RGBA rows to a PNG file through libpng, and treats the file as written only
 * once the C library has flushed and closed it. Errors inside libpng reach writePng() by a long
 * jump from onPngError(), which first stores the message in the caller's string; file errors are
 * reported from errno.
 */
#include "engine/render/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    // libpng does not allow an error handler to return, so the jump must be the last step.
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height, int pitch,
              std::string& error) {
    if (!rgba || width <= 0 || height <= 0 || pitch < width * 4) {
        error = "no picture to write";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    // libpng reports its errors by a long jump back here; nothing with a destructor is made below.
    if (setjmp(png_jmpbuf(png))) {
        // png and info are not changed between setjmp and a jump, so their values still hold here;
        // `file` closes itself on return.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    // A single fixed filter spares libpng from trying several on each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<std::ptrdiff_t>(y) * pitch));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A full disk shows only when the last buffered bytes are written out.
    std::FILE* f = file.release();
    if (std::fflush(f) != 0 || std::ferror(f)) {
        error = std::strerror(errno);
        std::fclose(f);
        return false;
    }
    if (std::fclose(f) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace engine
