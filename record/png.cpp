// PNG output through libpng, written whole or not at all: a write that
// fails (a full disk) leaves nothing behind and an older picture of that
// name as it was.
#include "record/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"

namespace korvane::recording {

using host::Picture;

namespace {

// Writes `picture` to the open `file`; errno tells why when it fails.
bool write_rows(std::FILE* file, const Picture& picture) {
    // With null handlers libpng keeps its own defaults, and its default error handler ends in a
    // longjmp to the buffer set further down.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Destroying accepts a null in either place, so one call clears up whichever half was made;
    // errno is set here for the caller's message.
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        errno = ENOMEM;
        return false;
    }
    // Made before setjmp, so that a jump back out of libpng skips no destructor: the vector is
    // still released by the ordinary return.
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
    // Zero on the first pass; an error in any libpng call below comes back here with a nonzero
    // value. errno is saved because the clean-up may change it, and EIO stands in when libpng
    // failed without a system error.
    if (setjmp(png_jmpbuf(png))) {
        const int error_number = errno;
        png_destroy_write_struct(&png, &info);
        errno = error_number ? error_number : EIO;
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
            // The mask keeps the index within 0..15. A colour is 0xRRGGBB, so 0xAA5500 is written
            // as the bytes AA, 55, 00.
            const std::uint32_t rgb = picture.palette[index & 15];
            row[static_cast<std::size_t>(x) * 3 + 0] = static_cast<png_byte>(rgb >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(rgb);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // stdio may still hold the last bytes, so a full disk can show only at this flush; ferror
    // catches a write that failed earlier.
    return std::fflush(file) == 0 && !std::ferror(file);
}

}  // namespace

bool write_png(const std::string& path, const Picture& picture, std::string& error) {
    // write_rows indexes pixels by y * width + x without a check and relies on this one: 320 by
    // 200 needs exactly 64000 pixels.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        error = path + ": no picture to write";
        return false;
    }
    if (!platform::write_whole_file(path,
                                    [&](std::FILE* file) { return write_rows(file, picture); })) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Reads the header first, then the pixels; `out` is changed only once both have succeeded, so a
// failure leaves it as it was.
bool read_png(const std::string& path, Colours& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Must be set between the two reads: the buffer size is worked out from it, and libpng
    // converts the file's own pixel format to these three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (std::size_t i = 0; i < out.rgb.size(); ++i) {
        // Packs the bytes 12, 34, 56 (hexadecimal) as 0x123456, the same order write_rows takes
        // apart.
        out.rgb[i] = static_cast<std::uint32_t>(bytes[i * 3]) << 16 |
                     static_cast<std::uint32_t>(bytes[i * 3 + 1]) << 8 | bytes[i * 3 + 2];
    }
    return true;
}

}  // namespace korvane::recording
