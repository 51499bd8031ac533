// The browser host's canvas bytes: each palette index as its colour, opaque,
// in the order the headless host writes its screenshots.
#include "web/rgba.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane::web {
using host::Picture;

namespace {

TEST(ToRgba, GivesEachPixelItsPaletteColourOpaqueRowByRow) {
    Picture p;
    p.width = 3;
    p.height = 2;
    p.pixels = {0, 1, 15, 2, 0x11, 1};  // 0x11: only the low four bits count
    p.palette[0] = 0x000000;
    p.palette[1] = 0x0000AA;
    p.palette[2] = 0x12AB34;
    p.palette[15] = 0xFFFFFF;
    std::vector<std::uint8_t> out{9, 9, 9};
    to_rgba(p, out);
    const std::vector<std::uint8_t> expected = {
        0,    0,    0,    255, 0, 0, 0xAA, 255, 0xFF, 0xFF, 0xFF, 255,  // first row
        0x12, 0xAB, 0x34, 255, 0, 0, 0xAA, 255, 0,    0,    0xAA, 255,
    };
    EXPECT_EQ(out, expected);
}

TEST(ToRgba, AnEmptyPictureGivesNoBytes) {
    std::vector<std::uint8_t> out{1, 2, 3, 4};
    to_rgba(Picture{}, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace korvane::web
