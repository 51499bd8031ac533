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

// The source pixels one output pixel covers along one axis, from `first`,
// each with its share of the output pixel.
struct Span {
    int first = 0;
    std::vector<float> weights;
};
Span area_span(int out, int out_size, int in_size);

// An sRGB channel value in linear light, and back.
float to_linear(std::uint8_t value);
std::uint8_t to_srgb(float linear);

// Columns [first_column, first_column + width) and rows [first_row,
// first_row + rows) of `picture` scaled to full_width x full_height.
RgbImage resample_area(const host::Picture& picture, int full_width, int full_height,
                       int first_column, int width, int first_row, int rows);

// Rows [first_row, first_row + rows) of the whole width.
inline RgbImage resample_rows(const host::Picture& picture, int width, int full_height,
                              int first_row, int rows) {
    return resample_area(picture, width, full_height, 0, width, first_row, rows);
}

inline RgbImage resample(const host::Picture& picture, int width, int height) {
    return resample_rows(picture, width, height, 0, height);
}

}  // namespace korvane::term
