// Writing a screen picture as a PNG file (one pixel per framebuffer pixel,
// in the palette's colours), and reading one back as colours, for the
// tests and tools that look at what was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/picture.h"

namespace korvane::recording {

// Writes `picture` to `path`; false (and `error` set) when that fails.
bool write_png(const std::string& path, const host::Picture& picture, std::string& error);

// A PNG file's pixels as 0xRRGGBB, row by row.
struct Colours {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
    }
};
// Reads `path`; false (and `error` set) when it is no PNG it can read.
bool read_png(const std::string& path, Colours& out, std::string& error);

}  // namespace korvane::recording
