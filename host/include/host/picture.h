// A host's own copy of the emulated screen: kept until it has been shown,
// compared with the next one, or written out as a screenshot.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/host.h"

namespace korvane::host {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // palette indices, row by row
    std::array<std::uint32_t, 16> palette{};

    // True when `screen` shows exactly this picture.
    bool same_as(const Screen& screen) const;
    void copy_from(const Screen& screen);
    bool empty() const { return width <= 0 || height <= 0; }

    static Picture of(const Screen& screen) {
        Picture picture;
        picture.copy_from(screen);
        return picture;
    }
};

}  // namespace korvane::host
