// The window's software scaling: sharp whole multiples with only the
// remaining fraction smoothed, checked tap by tap on small axes, pixel by
// pixel against a plain two-step reference (enlarge, then filter as a
// graphics card filters a texture), and rectangle by rectangle against a
// whole redraw, which is how the window is kept up to date.
#include "sdl/scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace korvane::sdl {

using host::Picture;
namespace {

TEST(AxisTaps, BlendOnlyAcrossTheEdgesOfEnlargedPixels) {
    struct Case {
        int source, multiple, dest;
        std::vector<Tap> taps;
    };
    const std::vector<Case> cases = {
        // One to one: every pixel its own.
        {3, 1, 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}},
        // An exact multiple: nearest pixels, nothing smoothed.
        {2, 2, 4, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}}},
        // 2 -> 4 without a sharp step: all smoothing, the edges held.
        {2, 1, 4, {{0, 0, 0}, {0, 1, 64}, {0, 1, 192}, {1, 1, 0}}},
        // 2 enlarged twice to 4, then to 5: only the pixel on the seam mixes.
        {2, 2, 5, {{0, 0, 0}, {0, 0, 0}, {0, 1, 128}, {1, 1, 0}, {1, 1, 0}}},
        // Smaller than the screen: halfway between neighbours.
        {4, 1, 2, {{0, 1, 128}, {2, 3, 128}}},
        {0, 1, 2, {{0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(axis_taps(c.source, c.multiple, c.dest), c.taps)
            << c.source << " x" << c.multiple << " -> " << c.dest;
    }
}

TEST(AxisTaps, AWholeMultipleIsExactNearestScaling) {
    for (int m = 1; m <= 4; ++m) {
        std::vector<Tap> taps = axis_taps(640, m, 640 * m);
        for (int d = 0; d < 640 * m; ++d) {
            ASSERT_EQ(taps[static_cast<std::size_t>(d)], (Tap{d / m, d / m, 0}))
                << m << "x at " << d;
        }
    }
}

// A small screen whose neighbouring pixels differ: index (x * 5 + y * 3) % 16.
Picture fixture(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            p.pixels[static_cast<std::size_t>(y * w + x)] =
                static_cast<std::uint8_t>((x * 5 + y * 3) % 16);
    }
    for (int i = 0; i < 16; ++i) {
        p.palette[static_cast<std::size_t>(i)] =
            static_cast<std::uint32_t>((i * 17) << 16 | (255 - i * 16) << 8 | (i * 53 % 256));
    }
    return p;
}

// The reference: enlarge by whole multiples into a sharp image, then sample
// it bilinearly at each area pixel's centre, edges held, in floating point.
std::uint32_t reference(const Picture& p, const Rect& area, int x, int y) {
    Multiples m = whole_multiples(p.width, p.height, area);
    const int sw = p.width * m.x;
    const int sh = p.height * m.y;
    auto sharp = [&](int sx, int sy, int shift) {
        sx = std::clamp(sx, 0, sw - 1);
        sy = std::clamp(sy, 0, sh - 1);
        std::uint32_t rgb =
            p.palette[p.pixels[static_cast<std::size_t>((sy / m.y) * p.width + sx / m.x)]];
        return static_cast<double>((rgb >> shift) & 0xff);
    };
    double u = (x - area.x + 0.5) * sw / area.w - 0.5;
    double v = (y - area.y + 0.5) * sh / area.h - 0.5;
    int u0 = static_cast<int>(std::floor(u));
    int v0 = static_cast<int>(std::floor(v));
    double fu = u - u0;
    double fv = v - v0;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double c = (1 - fv) * ((1 - fu) * sharp(u0, v0, shift) + fu * sharp(u0 + 1, v0, shift)) +
                   fv * ((1 - fu) * sharp(u0, v0 + 1, shift) + fu * sharp(u0 + 1, v0 + 1, shift));
        out |= static_cast<std::uint32_t>(std::lround(c)) << shift;
    }
    return out;
}

struct Window {
    int w, h;
    std::vector<std::uint32_t> pixels;
    Window(int width, int height, std::uint32_t fill)
        : w(width), h(height), pixels(static_cast<std::size_t>(width * height), fill) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
};

constexpr std::uint32_t unset = 0x5a5a5a5a;  // no scaled pixel has this alpha

int channel_gap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                     static_cast<int>((b >> shift) & 0xff)));
    }
    return gap;
}

TEST(Scaler, DrawsTheAreaAsTheReferenceDoesAndLeavesTheBars) {
    struct Case {
        int source_w, source_h, window_w, window_h;
    };
    const std::vector<Case> cases = {
        {8, 6, 8, 6},    // one to one
        {8, 6, 24, 18},  // exactly 3x
        {8, 6, 20, 15},  // 2x sharp, the rest smoothed
        {8, 6, 30, 15},  // bars left and right
        {8, 6, 20, 21},  // bars above and below
        {9, 4, 24, 18},  // not square: 2x across, 4x down, both with a rest
        {8, 6, 5, 4},    // smaller than the screen
    };
    for (const Case& c : cases) {
        Picture p = fixture(c.source_w, c.source_h);
        Rect area = picture_area(c.window_w, c.window_h);
        Scaler scaler;
        scaler.setup(p.width, p.height, area);
        Window window(c.window_w, c.window_h, unset);
        scaler.draw(p, PixelLayout{}, window.pixels.data(), window.w, {0, 0, window.w, window.h});
        for (int y = 0; y < window.h; ++y) {
            for (int x = 0; x < window.w; ++x) {
                bool inside =
                    x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
                std::uint32_t got = window.at(x, y);
                if (!inside) {
                    ASSERT_EQ(got, unset) << "bar pixel " << x << "," << y;
                    continue;
                }
                ASSERT_LE(channel_gap(got, reference(p, area, x, y)), 1)
                    << c.source_w << "x" << c.source_h << " in " << c.window_w << "x" << c.window_h
                    << " at " << x << "," << y;
            }
        }
    }
}

TEST(Scaler, PutsEachChannelWhereTheWindowWantsIt) {
    Picture p = fixture(2, 2);
    p.palette[0] = 0x112233;
    Scaler scaler;
    scaler.setup(2, 2, {0, 0, 2, 2});
    Window window(2, 2, 0);
    PixelLayout bgra{8, 16, 24, 0x000000ffu};
    scaler.draw(p, bgra, window.pixels.data(), 2, {0, 0, 1, 1});
    EXPECT_EQ(window.at(0, 0), 0x332211ffu);
    EXPECT_EQ(window.at(1, 0), 0u);  // outside the rectangle asked for
}

TEST(Scaler, RedrawingWhatCoversAChangeGivesTheWholeNewPicture) {
    struct Case {
        int window_w, window_h;
        Rect change;  // in screen pixels
    };
    const std::vector<Case> cases = {
        {20, 15, {3, 2, 1, 1}},  // one pixel, on a smoothed seam or not
        {20, 15, {0, 0, 2, 1}},  // at the corner
        {20, 15, {7, 5, 1, 1}},  // at the far corner
        {30, 15, {2, 1, 4, 3}},  // a block, with bars
        {8, 6, {4, 4, 1, 1}},    // one to one
        {5, 4, {1, 1, 2, 2}},    // smaller than the screen
    };
    for (const Case& c : cases) {
        Picture before = fixture(8, 6);
        Picture after = before;
        for (int y = c.change.y; y < c.change.y + c.change.h; ++y) {
            for (int x = c.change.x; x < c.change.x + c.change.w; ++x) {
                std::uint8_t& px = after.pixels[static_cast<std::size_t>(y * 8 + x)];
                px = static_cast<std::uint8_t>((px + 7) % 16);
            }
        }
        Rect area = picture_area(c.window_w, c.window_h);
        Scaler scaler;
        scaler.setup(8, 6, area);
        Window updated(c.window_w, c.window_h, 0);
        Window fresh(c.window_w, c.window_h, 0);
        scaler.draw(before, PixelLayout{}, updated.pixels.data(), updated.w, area);
        Rect cover = scaler.covering(c.change);
        scaler.draw(after, PixelLayout{}, updated.pixels.data(), updated.w, cover);
        scaler.draw(after, PixelLayout{}, fresh.pixels.data(), fresh.w, area);
        EXPECT_EQ(updated.pixels, fresh.pixels)
            << c.window_w << "x" << c.window_h << " change at " << c.change.x << "," << c.change.y;
        EXPECT_LT(long{cover.w} * cover.h, long{area.w} * area.h)
            << "the cover is smaller than the area";
    }
}

TEST(Scaler, CoversNothingForAnEmptyChange) {
    Scaler scaler;
    scaler.setup(8, 6, {0, 0, 16, 12});
    Rect r = scaler.covering({2, 2, 0, 0});
    EXPECT_EQ(r.w * r.h, 0);
}

}  // namespace
}  // namespace korvane::sdl
