// The changed rectangles between two pictures: none for the same picture,
// every differing pixel covered, nearby rows joined and distant ones apart,
// and the whole picture when the two cannot be compared.
#include "sdl/changes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace korvane::sdl {

using host::Picture;
namespace {

// Each picture starts with all pixels at index 0, and set() marks a difference with index 1.
// Giving that index a palette entry lets the last test change colours while the pixels stay equal.
Picture blank(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(static_cast<std::size_t>(w * h), 0);
    p.palette[1] = 0x0000aa;
    return p;
}

void set(Picture& p, int x, int y) {
    p.pixels[static_cast<std::size_t>(y * p.width + x)] = 1;
}

// Right and bottom edges are exclusive: x 2 with width 8 covers columns 2 to 9.
bool covered(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& r : rects) {
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    }
    return false;
}

TEST(ChangedRects, NoneForTheSamePicture) {
    Picture p = blank(64, 48);
    set(p, 3, 4);
    EXPECT_TRUE(changed_rects(p, p).empty());
}

TEST(ChangedRects, CoverEveryChangedPixelAndJoinOnlyNearbyRows) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> pixels;
        std::vector<Rect> rects;
    };
    // Sizes count both ends: columns 2 and 9 give width 8, and rows 10 and 12 join across
    // unchanged row 11 into height 3. Rows 5 and 6 stay apart because one box over columns 1 to
    // 120 would take 240 pixels for two changes.
    const std::vector<Case> cases = {
        {"one pixel", {{5, 7}}, {{5, 7, 1, 1}}},
        {"two pixels in a row", {{2, 3}, {9, 3}}, {{2, 3, 8, 1}}},
        {"rows close together", {{4, 10}, {6, 12}}, {{4, 10, 3, 3}}},
        {"rows far apart", {{4, 2}, {4, 30}}, {{4, 2, 1, 1}, {4, 30, 1, 1}}},
        {"close rows far across", {{1, 5}, {120, 6}}, {{1, 5, 1, 1}, {120, 6, 1, 1}}},
        {"the corners", {{0, 0}, {127, 95}}, {{0, 0, 1, 1}, {127, 95, 1, 1}}},
    };
    for (const Case& c : cases) {
        Picture before = blank(128, 96);
        Picture after = before;
        for (auto [x, y] : c.pixels) set(after, x, y);
        std::vector<Rect> rects = changed_rects(before, after);
        for (auto [x, y] : c.pixels) EXPECT_TRUE(covered(rects, x, y)) << c.what;
        // The loop below indexes both lists, so a wrong count must stop here; it also fixes the
        // order of the rectangles.
        ASSERT_EQ(rects.size(), c.rects.size()) << c.what;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].x, c.rects[i].x) << c.what;
            EXPECT_EQ(rects[i].y, c.rects[i].y) << c.what;
            EXPECT_EQ(rects[i].w, c.rects[i].w) << c.what;
            EXPECT_EQ(rects[i].h, c.rects[i].h) << c.what;
        }
    }
}

TEST(ChangedRects, TheWholePictureWhenSizeOrPaletteDiffer) {
    Picture vga = blank(64, 48);
    Picture other = blank(72, 34);
    Picture mono = vga;
    // No pixel uses entry 1, yet the palette difference alone must yield the whole picture, sized
    // like the second argument.
    mono.palette[1] = 0xffffff;
    for (const Picture* before : {&other, &mono}) {
        std::vector<Rect> rects = changed_rects(*before, vga);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].w, 64);
        EXPECT_EQ(rects[0].h, 48);
    }
}

}  // namespace
}  // namespace korvane::sdl
