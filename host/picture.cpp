// Copying and comparing the emulated screen.
#include "host/picture.h"

#include <algorithm>
#include <cstring>

namespace korvane::host {

using host::Picture;
using host::Screen;

namespace {

// Null pixels or a size of zero or less count as 0, which both methods below take as no picture.
// The factors are widened before multiplying, so the product is not computed in int.
std::size_t pixel_count(const Screen& screen) {
    if (!screen.pixels || screen.width <= 0 || screen.height <= 0) return 0;
    return static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height);
}

}  // namespace

bool Picture::same_as(const Screen& screen) const {
    std::size_t count = pixel_count(screen);
    if (count == 0) return empty();
    // Must come before the pixel comparison, which would otherwise read past the end of a smaller
    // copy.
    if (screen.width != width || screen.height != height) return false;
    // A screen without a palette is compared by its pixels alone.
    if (screen.palette &&
        std::memcmp(screen.palette, palette.data(), sizeof(std::uint32_t) * palette.size()) != 0) {
        return false;
    }
    return std::memcmp(screen.pixels, pixels.data(), count) == 0;
}

void Picture::copy_from(const Screen& screen) {
    std::size_t count = pixel_count(screen);
    if (count == 0) {
        width = height = 0;
        pixels.clear();
        return;
    }
    width = screen.width;
    height = screen.height;
    pixels.assign(screen.pixels, screen.pixels + count);
    // Without a palette in the screen, the colours copied earlier stay.
    if (screen.palette) std::copy(screen.palette, screen.palette + palette.size(), palette.begin());
}

}  // namespace korvane::host
