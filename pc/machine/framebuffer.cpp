// The graphics memory rectangle.
#include "machine/framebuffer.h"

#include <algorithm>

namespace korvane::pc {

// Both set every pixel to one value; resize() also discards the old picture, leaving index 0
// throughout.
void Framebuffer::resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
}

void Framebuffer::clear(std::uint8_t colour) {
    std::fill(pixels.begin(), pixels.end(), colour);
}

}  // namespace korvane::pc
