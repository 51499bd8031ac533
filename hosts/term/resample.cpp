// Area-weighted scaling in linear light.
#include "resample.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvane::term {

namespace {

// Scales a window of the picture by weighting source pixels by the area they cover, mixing in
// linear light and converting back to sRGB at the end. area_span gives the weights along one axis;
// resample_area applies them first down the source rows and then across the columns. Mixing linear
// values keeps the brightness: half black and half white comes out as 188, not 128. Both
// conversions read tables that are built once.
struct Tables {
    std::array<float, 256> to_linear{};
    std::array<std::uint8_t, 4097> to_srgb{};  // linear 0..1 in steps of 1/4096
};

// Built on the first call and shared after that; initialising a static local is thread-safe.
const Tables& tables() {
    static const Tables t = [] {
        Tables made;
        for (int v = 0; v < 256; ++v) {
            double c = v / 255.0;
            made.to_linear[static_cast<std::size_t>(v)] =
                static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        // Runs to 4096 inclusive, as a linear value of exactly 1 uses that index.
        for (int i = 0; i <= 4096; ++i) {
            double l = i / 4096.0;
            double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
            made.to_srgb[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(std::clamp(std::lround(c * 255.0), 0L, 255L));
        }
        return made;
    }();
    return t;
}

}  // namespace

float to_linear(std::uint8_t value) {
    return tables().to_linear[value];
}

std::uint8_t to_srgb(float linear) {
    // The clamp keeps the index within 0 to 4096, even for a sum that rounding took slightly past
    // 1.
    return tables().to_srgb[static_cast<std::size_t>(std::clamp(linear, 0.0f, 1.0f) * 4096.0f)];
}

// The weights add up to about 1. Shrinking 3 pixels to 2 gives output 0 the weights 2/3 and 1/3
// from pixel 0 on, and output 1 the weights 1/3 and 2/3 from pixel 1 on; enlarging 2 to 4, output
// 1 lies wholly in pixel 0 with weight 1.
Span area_span(int out, int out_size, int in_size) {
    const double scale = static_cast<double>(in_size) / out_size;
    const double start = out * scale;
    const double end = (out + 1) * scale;
    Span s;
    s.first = static_cast<int>(std::floor(start));
    // The in_size bound holds even if rounding pushes end past the last pixel.
    for (int i = s.first; i < in_size && i < end; ++i) {
        double w = std::min<double>(end, i + 1) - std::max<double>(start, i);
        if (w > 0) s.weights.push_back(static_cast<float>(w / scale));
    }
    return s;
}

// The window is placed within the full output, so neighbouring tiles share one scale and meet
// without a seam. It must lie inside the full size, since area_span is given its positions as they
// are.
RgbImage resample_area(const host::Picture& picture, int full_width, int full_height,
                       int first_column, int width, int first_row, int rows) {
    RgbImage image;
    if (picture.empty() || full_width <= 0 || width <= 0 || full_height <= 0 || rows <= 0)
        return image;
    const Tables& t = tables();
    image.width = width;
    image.height = rows;
    image.rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows) * 3, 0);

    // The palette in linear light.
    std::array<std::array<float, 3>, 16> linear{};
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint32_t c = picture.palette[i];
        linear[i] = {t.to_linear[(c >> 16) & 0xFF], t.to_linear[(c >> 8) & 0xFF],
                     t.to_linear[c & 0xFF]};
    }
    std::vector<Span> columns;
    columns.reserve(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns.push_back(area_span(first_column + x, full_width, picture.width));
    // The source columns the output's columns are made from.
    const int source_first = columns.front().first;
    // Spans move rightward with x, so the first and the last bound the source columns needed.
    const int source_end = std::min(
        picture.width, columns.back().first + static_cast<int>(columns.back().weights.size()));

    std::vector<std::array<float, 3>> row_sum(static_cast<std::size_t>(picture.width));
    for (int y = 0; y < rows; ++y) {
        const Span down = area_span(first_row + y, full_height, picture.height);
        // The source rows of this output row, mixed per source column.
        std::fill(row_sum.begin(), row_sum.end(), std::array<float, 3>{0, 0, 0});
        for (std::size_t k = 0; k < down.weights.size(); ++k) {
            const int sy = down.first + static_cast<int>(k);
            const std::uint8_t* src =
                picture.pixels.data() + static_cast<std::size_t>(sy) * picture.width;
            const float w = down.weights[k];
            for (int sx = source_first; sx < source_end; ++sx) {
                // The mask keeps the index inside the 16 palette entries.
                const auto& c = linear[src[sx] & 15];
                auto& acc = row_sum[static_cast<std::size_t>(sx)];
                acc[0] += c[0] * w;
                acc[1] += c[1] * w;
                acc[2] += c[2] * w;
            }
        }
        std::uint8_t* out = image.rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const Span& across = columns[static_cast<std::size_t>(x)];
            float r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < across.weights.size(); ++k) {
                const auto& acc = row_sum[static_cast<std::size_t>(across.first) + k];
                r += acc[0] * across.weights[k];
                g += acc[1] * across.weights[k];
                b += acc[2] * across.weights[k];
            }
            auto srgb = [&](float l) {
                return t.to_srgb[static_cast<std::size_t>(std::clamp(l, 0.0f, 1.0f) * 4096.0f)];
            };
            out[x * 3] = srgb(r);
            out[x * 3 + 1] = srgb(g);
            out[x * 3 + 2] = srgb(b);
        }
    }
    return image;
}

}  // namespace korvane::term
