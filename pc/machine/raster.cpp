// The rasterizer behind the graphics operations.
#include "machine/raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "machine/font.h"
#include "machine/patterns.h"

namespace korvane::pc {
namespace {

// Half-width of each row of the ellipse, indexed by the distance from the
// centre row (0..ry). Row ry is a single pixel wide, row 0 reaches rx.
std::vector<int> half_widths(int rx, int ry) {
    std::vector<int> hw(static_cast<std::size_t>(ry) + 1, 0);
    if (ry == 0) {
        hw[0] = rx;
        return hw;
    }
    for (int k = 0; k <= ry; ++k) {
        const double t = static_cast<double>(k) / ry;
        const double w = rx * std::sqrt(std::max(0.0, 1.0 - t * t));
        hw[static_cast<std::size_t>(k)] = std::min(rx, static_cast<int>(std::floor(w + 0.5)));
    }
    return hw;
}

// The first |dx| of row k that belongs to the outline: everything nearer
// the centre is interior. Where the outline is flat it runs over several
// pixels so that it stays connected to the row beyond.
int outline_start(const std::vector<int>& hw, int k) {
    const int ry = static_cast<int>(hw.size()) - 1;
    if (k == ry) return 0;
    const auto i = static_cast<std::size_t>(k);
    return std::min(hw[i], hw[i + 1] + 1);
}

// Whether the angle of the outline pixel (dx, dy) lies in start..end degrees.
bool within_angles(int dx, int dy, int rx, int ry, int start, int end) {
    double angle = std::atan2(-static_cast<double>(dy) * std::max(rx, 1),
                              static_cast<double>(dx) * std::max(ry, 1)) *
                   180.0 / std::numbers::pi;
    if (angle < 0) angle += 360.0;
    double from = std::fmod(start, 360.0);
    if (from < 0) from += 360.0;
    const double span = end - start;
    double offset = angle - from;
    if (offset < 0) offset += 360.0;
    return offset <= span;
}

// The half-widths for radii asked for lately: the board's discs, its dots
// and the cursor share a few radii, worked out once while they last.
const std::vector<int>& half_widths_of(int rx, int ry) {
    struct Kept {
        int rx = -1;
        int ry = -1;
        std::vector<int> hw;
    };
    static std::array<Kept, 4> kept;
    static std::size_t next = 0;
    for (const Kept& k : kept) {
        if (k.rx == rx && k.ry == ry) return k.hw;
    }
    Kept& k = kept[next];
    next = (next + 1) % kept.size();
    k = {rx, ry, half_widths(rx, ry)};
    return k.hw;
}

// Clips pixels x0..x1 (x0 <= x1) of row y to the framebuffer; false when
// nothing of them is left.
bool clip_run(const Framebuffer& fb, int& x0, int& x1, int y) {
    if (y < 0 || y >= fb.height) return false;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, fb.width - 1);
    return x0 <= x1;
}

// For each glyph row `bits`, its eight bytes in memory order (column 0
// first): 0xFF where it has ink, 0 elsewhere.
const std::array<std::uint64_t, 256>& ink_bytes() {
    static const auto table = [] {
        std::array<std::uint64_t, 256> t{};
        for (std::size_t b = 0; b < t.size(); ++b) {
            std::uint8_t bytes[8] = {};
            for (int col = 0; col < 8; ++col) bytes[col] = (b >> col & 1) != 0 ? 0xFF : 0;
            std::memcpy(&t[b], bytes, sizeof bytes);
        }
        return t;
    }();
    return table;
}

// Pixels x0..x1 (x0 <= x1) of row y in one colour, clipped.
void put_run(Framebuffer& fb, int x0, int x1, int y, std::uint8_t colour) {
    if (!clip_run(fb, x0, x1, y)) return;
    std::memset(fb.pixels.data() + fb.index(x0, y), colour, static_cast<std::size_t>(x1 - x0 + 1));
}

}  // namespace

void fill_span(Framebuffer& fb, int x0, int x1, int y, const FillStyle& fill) {
    if (x0 > x1) std::swap(x0, x1);
    if (!clip_run(fb, x0, x1, y)) return;
    std::uint8_t* row = fb.pixels.data() + fb.index(x0, y);
    const auto count = static_cast<std::size_t>(x1 - x0 + 1);
    const std::uint8_t bits = pattern_row(fill.pattern, y);
    if (bits == 0 || bits == 0xFF) {
        std::memset(row, bits == 0 ? 0 : fill.colour, count);
        return;
    }
    // The pattern's eight pixels from x0 on, repeated along the row.
    std::uint8_t period[8];
    for (int i = 0; i < 8; ++i) period[i] = (bits >> ((x0 + i) & 7) & 1) != 0 ? fill.colour : 0;
    std::size_t done = 0;
    for (; done + sizeof period <= count; done += sizeof period) {
        std::memcpy(row + done, period, sizeof period);
    }
    std::memcpy(row + done, period, count - done);
}

void fill_rect(Framebuffer& fb, int left, int top, int right, int bottom, const FillStyle& fill) {
    if (top > bottom) std::swap(top, bottom);
    for (int y = std::max(top, 0); y <= std::min(bottom, fb.height - 1); ++y) {
        fill_span(fb, left, right, y, fill);
    }
}

void draw_ellipse(Framebuffer& fb, int x, int y, int rx, int ry, std::uint8_t outline,
                  const FillStyle* fill) {
    if (rx < 0 || ry < 0) return;
    const std::vector<int>& hw = half_widths_of(rx, ry);
    for (int k = 0; k <= ry; ++k) {
        const int inner = outline_start(hw, k);
        for (int row : {y - k, y + k}) {
            if (fill && inner > 0) fill_span(fb, x - inner + 1, x + inner - 1, row, *fill);
            const int outer = hw[static_cast<std::size_t>(k)];
            if (inner <= outer) {
                put_run(fb, x - outer, x - inner, row, outline);
                put_run(fb, x + inner, x + outer, row, outline);
            }
            if (k == 0) break;
        }
    }
}

void draw_arc(Framebuffer& fb, int x, int y, int start, int end, int rx, int ry,
              std::uint8_t outline) {
    if (end - start >= 360) {
        draw_ellipse(fb, x, y, rx, ry, outline, nullptr);
        return;
    }
    if (rx < 0 || ry < 0 || end < start) return;
    const std::vector<int>& hw = half_widths_of(rx, ry);
    for (int k = 0; k <= ry; ++k) {
        for (int d = outline_start(hw, k); d <= hw[static_cast<std::size_t>(k)]; ++d) {
            for (int sx : {-d, d}) {
                for (int sy : {-k, k}) {
                    if (within_angles(sx, sy, rx, ry, start, end)) fb.put(x + sx, y + sy, outline);
                }
            }
        }
    }
}

void draw_text(Framebuffer& fb, int left, int top, std::string_view text, int size,
               std::uint8_t colour) {
    size = std::max(size, 1);
    const int cell = glyph_size * size;
    const std::array<std::uint64_t, 256>& masks = ink_bytes();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int gx = left + static_cast<int>(i) * cell;
        if (gx >= fb.width) break;
        if (gx + cell <= 0) continue;
        const bool whole_width = gx >= 0 && gx + cell <= fb.width;
        const std::uint8_t* glyph = glyph_rows(static_cast<unsigned char>(text[i]));
        if (size == 1 && whole_width && top >= 0 && top + glyph_size <= fb.height) {
            // The whole glyph on the screen: eight pixels a row at once,
            // the ink's bytes taking the colour.
            const std::uint64_t ink = 0x0101010101010101ull * colour;
            std::uint8_t* line = fb.pixels.data() + fb.index(gx, top);
            for (int row = 0; row < glyph_size; ++row, line += fb.width) {
                const std::uint64_t mask = masks[glyph[row]];
                std::uint64_t pixels = 0;
                std::memcpy(&pixels, line, sizeof pixels);
                pixels = (pixels & ~mask) | (mask & ink);
                std::memcpy(line, &pixels, sizeof pixels);
            }
            continue;
        }
        for (int row = 0; row < glyph_size; ++row) {
            const std::uint8_t bits = glyph[row];
            if (bits == 0) continue;
            for (int y = top + row * size; y < top + (row + 1) * size; ++y) {
                if (y < 0 || y >= fb.height) continue;
                std::uint8_t* line = fb.pixels.data() + fb.index(0, y);
                for (unsigned ink = bits; ink != 0; ink &= ink - 1) {
                    const int x = gx + std::countr_zero(ink) * size;
                    if (!whole_width) {
                        put_run(fb, x, x + size - 1, y, colour);
                    } else {
                        std::memset(line + x, colour, static_cast<std::size_t>(size));
                    }
                }
            }
        }
    }
}

}  // namespace korvane::pc
