// Palette indices to RGBA bytes.
#include "rgba.h"

namespace korvane::web {

void to_rgba(const host::Picture& picture, std::vector<std::uint8_t>& out) {
    out.resize(picture.pixels.size() * 4);
    std::uint8_t* p = out.data();
    for (std::uint8_t index : picture.pixels) {
        // The mask keeps the lookup within 16 palette entries, so index 17 reads entry 1; a colour
        // 0x123456 goes out as bytes 12 34 56 FF.
        const std::uint32_t rgb = picture.palette[index & 15];
        *p++ = static_cast<std::uint8_t>(rgb >> 16);
        *p++ = static_cast<std::uint8_t>(rgb >> 8);
        *p++ = static_cast<std::uint8_t>(rgb);
        *p++ = 0xFF;
    }
}

}  // namespace korvane::web
