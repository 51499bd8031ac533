// PNG output through libpng.
#include "png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvane::headless {

using host::Picture;

// Checks the picture, opens the file and sets up libpng's two structs, then sends the header, the
// rows from top to bottom and the trailer. Each failing exit releases what was acquired up to
// there and puts the path and the reason into `error`, which success leaves untouched.
bool write_png(const std::string& path, const Picture& picture, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        error = path + ": no picture to write";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = path + ": out of memory";
        return false;
    }
    // Allocated ahead of setjmp, so that a jump out of libpng cannot skip its construction or its
    // destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
    // libpng reports a failure by jumping back here with a nonzero result, which is why the calls
    // below test nothing themselves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = path + ": cannot write the PNG";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t index =
                picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            // Only the low four bits choose the colour: index 17 reads entry 1. An entry 0xAA5500
            // becomes the bytes AA, 55, 00.
            const std::uint32_t rgb = picture.palette[index & 15];
            row[static_cast<std::size_t>(x) * 3 + 0] = static_cast<png_byte>(rgb >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(rgb);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
    if (std::fclose(file) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace korvane::headless
