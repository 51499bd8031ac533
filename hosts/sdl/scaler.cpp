// Sharp whole-multiple enlargement with the remaining fraction smoothed, in
// software, by rectangles.
#include "scaler.h"

#include <algorithm>
#include <cstring>

namespace korvane::sdl {

using host::Picture;

// Along the result neither first nor second ever decreases, which the binary searches in reaching
// rely on. Source 2, multiple 2 and dest 5, for example, make 4 sharp pixels and the taps 0, 0,
// halfway from 0 to 1, 1, 1.
std::vector<Tap> axis_taps(int source, int multiple, int dest) {
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(dest, 0)));
    if (source <= 0 || dest <= 0) return taps;
    multiple = std::max(multiple, 1);
    const std::int64_t sharp = std::int64_t{source} * multiple;
    for (int d = 0; d < dest; ++d) {
        // The centre of pixel d, (d + 1/2) * sharp / dest, less half a sharp
        // pixel, in units of 1 / (2 * dest) sharp pixels: always whole.
        const std::int64_t position = (2 * std::int64_t{d} + 1) * sharp - dest;
        const std::int64_t span = 2 * std::int64_t{dest};
        // Division truncates towards zero, so a negative position needs its own floor. It is never
        // below sharp - dest, hence above -span, and the floor is -1: pixel 0 of the example has
        // position -1 and rest 9.
        std::int64_t left = position >= 0 ? position / span : -1;
        std::int64_t rest = position - left * span;
        std::int64_t right = left + 1;
        left = std::clamp<std::int64_t>(left, 0, sharp - 1);
        right = std::clamp<std::int64_t>(right, 0, sharp - 1);
        Tap& tap = taps[static_cast<std::size_t>(d)];
        tap.first = static_cast<int>(left / multiple);
        tap.second = static_cast<int>(right / multiple);
        // Rounded to the nearest 256th: pixel 2 of the example has position 15, so left 1, rest 5
        // and (5 * 256 + 5) / 10 = 128.
        tap.weight = tap.first == tap.second ? 0 : static_cast<int>((rest * 256 + dest) / span);
        // Pixels of one plain colour must have equal taps, or setup would split their runs and
        // draw would not recognise repeated rows. A weight of 0 therefore drops second, and one
        // rounded up to 256 (rest 511 with dest 256) becomes second alone, which leaves weights of
        // 0 to 255.
        if (tap.weight == 0) tap.second = tap.first;
        if (tap.weight >= 256) {
            tap.first = tap.second;
            tap.weight = 0;
        }
    }
    return taps;
}

// Has to run before covering or draw, which work from these tables. The runs cover the area's
// columns in order without gaps; the example's taps give runs of 2, 1 and 2 columns.
void Scaler::setup(int source_w, int source_h, const Rect& area) {
    area_ = area;
    source_w_ = source_w;
    source_h_ = source_h;
    Multiples m = whole_multiples(source_w, source_h, area);
    across_ = axis_taps(source_w, m.x, area.w);
    down_ = axis_taps(source_h, m.y, area.h);
    runs_.clear();
    for (int x = 0; x < area.w; ++x) {
        const Tap& tap = across_[static_cast<std::size_t>(x)];
        if (!runs_.empty() && runs_.back().tap == tap) {
            ++runs_.back().length;
        } else {
            runs_.push_back({x, 1, tap});
        }
    }
}

bool Scaler::fits(int source_w, int source_h, const Rect& area) const {
    return source_w == source_w_ && source_h == source_h_ && area.x == area_.x &&
           area.y == area_.y && area.w == area_.w && area.h == area_.h;
}

namespace {

// The run of taps that reach source pixels first..last: [begin, end).
void reaching(const std::vector<Tap>& taps, int first, int last, int& begin, int& end) {
    // In the example source pixel 0 is reached by [0, 3) and pixel 1 by [2, 5): the blended pixel
    // belongs to both and is redrawn when either changes.
    auto from = std::partition_point(taps.begin(), taps.end(),
                                     [&](const Tap& t) { return t.second < first; });
    auto to = std::partition_point(from, taps.end(), [&](const Tap& t) { return t.first <= last; });
    begin = static_cast<int>(from - taps.begin());
    end = static_cast<int>(to - taps.begin());
}

// `weight` 256ths of the way from colour a to colour b (0xRRGGBB), each
// channel rounded; red and blue are worked out side by side in one word.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
    if (weight == 0 || a == b) return a;
    const auto w = static_cast<std::uint32_t>(weight);
    // The two weights add up to 256, so a channel with its rounding reaches at most 0xff * 256 +
    // 0x80 = 0xff80. That fits in 16 bits: blue cannot carry into red, nor red out of the word.
    const std::uint32_t red_blue =
        (((a & 0xff00ffu) * (256 - w) + (b & 0xff00ffu) * w + 0x800080u) >> 8) & 0xff00ffu;
    const std::uint32_t green =
        (((a & 0x00ff00u) * (256 - w) + (b & 0x00ff00u) * w + 0x008000u) >> 8) & 0x00ff00u;
    return red_blue | green;
}

std::uint32_t laid_out(std::uint32_t rgb, const PixelLayout& layout) {
    return layout.fixed | ((rgb >> 16) & 0xff) << layout.red_shift |
           ((rgb >> 8) & 0xff) << layout.green_shift | (rgb & 0xff) << layout.blue_shift;
}

}  // namespace

Rect Scaler::covering(const Rect& changed) const {
    Rect out;
    if (changed.w <= 0 || changed.h <= 0) return out;
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    reaching(across_, changed.x, changed.x + changed.w - 1, x0, x1);
    reaching(down_, changed.y, changed.y + changed.h - 1, y0, y1);
    // A shrunken axis can skip source pixels: 4 shown as 1 blend only pixels 1 and 2, so a change
    // of pixel 0 needs no drawing.
    if (x1 <= x0 || y1 <= y0) return out;
    return {area_.x + x0, area_.y + y0, x1 - x0, y1 - y0};
}

// One source row resampled across, columns x0..x1 of the area, as 0xRRGGBB.
void Scaler::across(const Picture& picture, int row, int x0, int x1,
                    std::vector<std::uint32_t>& out) const {
    const std::uint8_t* source =
        picture.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(source_w_);
    // Starts at the run that holds x0. Each run's colour is mixed once, and runs that stick out
    // are cut to x0..x1; out has column x0 at index 0.
    auto run = std::partition_point(runs_.begin(), runs_.end(),
                                    [&](const Run& r) { return r.start + r.length <= x0; });
    for (; run != runs_.end() && run->start < x1; ++run) {
        const Tap& t = run->tap;
        const std::uint32_t colour = mix(picture.palette[source[t.first] & 15u],
                                         picture.palette[source[t.second] & 15u], t.weight);
        const int from = std::max(run->start, x0);
        const int to = std::min(run->start + run->length, x1);
        std::fill(out.begin() + (from - x0), out.begin() + (to - x0), colour);
    }
}

void Scaler::draw(const Picture& picture, const PixelLayout& layout, std::uint32_t* pixels,
                  int pitch, const Rect& rect) const {
    // The taps index the picture's rows and columns, so a picture of another size than setup was
    // given would be read at the wrong places.
    if (picture.width != source_w_ || picture.height != source_h_) return;
    const int x0 = std::max(rect.x, area_.x) - area_.x;
    const int y0 = std::max(rect.y, area_.y) - area_.y;
    const int x1 = std::min(rect.x + rect.w, area_.x + area_.w) - area_.x;
    const int y1 = std::min(rect.y + rect.h, area_.y + area_.h) - area_.y;
    if (x1 <= x0 || y1 <= y0) return;
    const auto count = static_cast<std::size_t>(x1 - x0);
    const bool plain = layout.red_shift == 16 && layout.green_shift == 8 && layout.blue_shift == 0;

    // The two source rows the current window row lies between, resampled
    // across; each source row is resampled once for the whole rectangle.
    std::vector<std::uint32_t> upper(count);
    std::vector<std::uint32_t> lower(count);
    int upper_row = -1;
    int lower_row = -1;
    const std::uint32_t* previous = nullptr;
    const Tap* previous_tap = nullptr;
    for (int y = y0; y < y1; ++y) {
        const Tap& ty = down_[static_cast<std::size_t>(y)];
        std::uint32_t* out =
            pixels + static_cast<std::ptrdiff_t>(area_.y + y) * pitch + area_.x + x0;
        // Rows with the same taps are the same row: enlarged sharp lines.
        if (previous && *previous_tap == ty) {
            std::memcpy(out, previous, count * sizeof(std::uint32_t));
            continue;
        }
        if (ty.first != upper_row) {
            if (ty.first == lower_row) {
                // Going down, the old lower row can become the upper one. With the example's taps,
                // source row 1 is resampled for row 2 and swapped up for row 3, while rows 1 and 4
                // are copies.
                std::swap(upper, lower);
                std::swap(upper_row, lower_row);
            } else {
                across(picture, ty.first, x0, x1, upper);
                upper_row = ty.first;
            }
        }
        // With weight 0 lower may still hold an older row, but the loop below then reads upper
        // alone.
        if (ty.weight != 0 && ty.second != lower_row) {
            across(picture, ty.second, x0, x1, lower);
            lower_row = ty.second;
        }
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t rgb = ty.weight == 0 ? upper[i] : mix(upper[i], lower[i], ty.weight);
            out[i] = plain ? layout.fixed | rgb : laid_out(rgb, layout);
        }
        previous = out;
        previous_tap = &ty;
    }
}

}  // namespace korvane::sdl
