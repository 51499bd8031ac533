// Writing a screen picture as a PNG file (one pixel per framebuffer pixel,
// in the palette's colours).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

namespace korvane::platform {

// A host's own copy of a presented screen.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint32_t palette[16] = {};

    static Picture of(const Screen& screen);
};

// Writes `picture` to `path`; false (and `error` set) when that fails.
bool write_png(const std::string& path, const Picture& picture, std::string& error);

}  // namespace korvane::platform
