// Scaling the emulated screen to another size for the terminal, mixing
// colours in linear light: a thin white line or a fine fill pattern keeps
// the brightness it has on a monitor instead of turning dark, as averaging
// the sRGB values would make it. Each output pixel is the area-weighted mean
// of the screen pixels it covers.
#pragma once

#include <cstdint>
#include <vector>

#include "host/picture.h"

namespace korvane::term {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, row by row
    bool operator==(const RgbImage&) const = default;
};

// Rows [first_row, first_row + rows) of `picture` scaled to width x height,
// as the rows of the whole picture scaled to width x full_height would be.
RgbImage resample_rows(const host::Picture& picture, int width, int full_height, int first_row,
                       int rows);

inline RgbImage resample(const host::Picture& picture, int width, int height) {
    return resample_rows(picture, width, height, 0, height);
}

}  // namespace korvane::term
