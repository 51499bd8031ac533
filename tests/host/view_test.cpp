// The picture area the hosts share: the 4:3 area and its bars, the
// whole-multiple scaling and the pointer mapping onto the mouse driver's
// 640 x 200 screen.
#include "host/view.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane::host {
namespace {

TEST(PictureArea, IsTheLargestCentred4to3RectangleWithBarsAround) {
    struct Case {
        int w, h;
        Rect area;
    };
    const std::vector<Case> cases = {
        {640, 480, {0, 0, 640, 480}},  // exactly 4:3, no bars
        {1280, 960, {0, 0, 1280, 960}},
        {800, 480, {80, 0, 640, 480}},  // wide: bars left and right
        {1920, 1080, {240, 0, 1440, 1080}},
        {640, 600, {0, 60, 640, 480}},      // tall: bars top and bottom
        {641, 480, {0, 0, 640, 480}},       // one spare column
        {1001, 1001, {0, 125, 1001, 750}},  // widths not divisible by 4
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Rect a = picture_area(c.w, c.h);
        EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
        EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
        EXPECT_EQ(a.w, c.area.w) << c.w << "x" << c.h;
        EXPECT_EQ(a.h, c.area.h) << c.w << "x" << c.h;
    }
}

TEST(WholeMultiples, EnlargeEachAxisAsFarAsFitsAndSmoothOnlyTheRest) {
    struct Case {
        int source_w, source_h, area_w, area_h;
        int mx, my;
    };
    const std::vector<Case> cases = {
        {640, 480, 640, 480, 1, 1},    // VGA at 1x: no scaling at all
        {640, 480, 1280, 960, 2, 2},   // VGA at 2x: exact, nothing smoothed
        {640, 350, 1280, 960, 2, 2},   // EGA: 2x across, 2.74 down, 2x sharp
        {720, 348, 1280, 960, 1, 2},   // Hercules: 1.78 across, 2.76 down
        {640, 400, 1440, 1080, 2, 2},  // text page
        {640, 350, 640, 480, 1, 1},    // EGA in the smallest window
        {640, 480, 320, 240, 1, 1},    // a window smaller than the screen
    };
    for (const Case& c : cases) {
        Multiples m = whole_multiples(c.source_w, c.source_h, {0, 0, c.area_w, c.area_h});
        EXPECT_EQ(m.x, c.mx) << c.source_w << "x" << c.source_h << " in " << c.area_w;
        EXPECT_EQ(m.y, c.my) << c.source_w << "x" << c.source_h << " in " << c.area_w;
    }
}

TEST(PointerToDriver, MapsTheAreaLinearlyOnto640x200AndClampsOutside) {
    struct Case {
        Rect area;
        int x, y;
        DriverPoint expected;
    };
    const Rect plain{0, 0, 640, 480};
    const Rect barred{80, 0, 640, 480};         // an 800 x 480 window
    const Rect fullscreen{240, 0, 1440, 1080};  // a 1920 x 1080 desktop
    const Rect letterboxed{0, 60, 640, 480};    // a 640 x 600 window
    const std::vector<Case> cases = {
        {plain, 0, 0, {0, 0}},
        {plain, 639, 479, {639, 199}},
        {plain, 320, 240, {320, 100}},
        {plain, 1, 3, {1, 1}},
        {plain, 1, 2, {1, 0}},
        {barred, 80, 0, {0, 0}},
        {barred, 719, 479, {639, 199}},
        {barred, 400, 240, {320, 100}},
        {barred, 40, 240, {0, 100}},          // over the left bar
        {barred, 760, 240, {639, 100}},       // over the right bar
        {letterboxed, 320, 30, {320, 0}},     // over the top bar
        {letterboxed, 320, 570, {320, 199}},  // over the bottom bar
        {letterboxed, 320, 300, {320, 100}},
        {fullscreen, 960, 540, {320, 100}},
        {fullscreen, 1679, 1079, {639, 199}},
        {plain, -20, -5, {0, 0}},  // outside the window while a button is held
        {plain, 5000, 5000, {639, 199}},
    };
    for (const Case& c : cases) {
        DriverPoint p = pointer_to_driver(c.area, c.x, c.y);
        EXPECT_EQ(p.x, c.expected.x) << "at " << c.x << "," << c.y << " area x " << c.area.x;
        EXPECT_EQ(p.y, c.expected.y) << "at " << c.x << "," << c.y << " area y " << c.area.y;
    }
}

TEST(PointerToDriver, AnEmptyAreaGivesTheOrigin) {
    DriverPoint p = pointer_to_driver({0, 0, 0, 0}, 100, 100);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

}  // namespace
}  // namespace korvane::host
