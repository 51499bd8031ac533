// Screen pixels to window pixels for the latency probe.
#include "tools/latency/board_points.h"

#include <algorithm>

namespace latency {

namespace {

// Gives both to_window forms their 4:3 area: full height if the window is at least that wide, else
// full width, centred. A 1000x600 window (3000 >= 2400) yields 800x600 at x 100.
Box area_of(int w, int h) {
    Box a;
    if (static_cast<long>(w) * 3 >= static_cast<long>(h) * 4) {
        a.h = h;
        a.w = static_cast<int>(static_cast<long>(h) * 4 / 3);
    } else {
        a.w = w;
        a.h = static_cast<int>(static_cast<long>(w) * 3 / 4);
    }
    a.x = (w - a.w) / 2;
    a.y = (h - a.h) / 2;
    return a;
}

int along(int start, int length, int range, int position) {
    // Doubling keeps the half-pixel offset in integers: position 54 of 640 over 1280 gives 109 *
    // 1280 / 1280 = 109.
    return start + static_cast<int>((2L * position + 1) * length / (2L * range));
}

}  // namespace

void to_window(int window_w, int window_h, int x, int y, int& wx, int& wy) {
    Box a = area_of(window_w, window_h);
    wx = along(a.x, a.w, screen_w, x);
    wy = along(a.y, a.h, screen_h, y);
}

Box to_window(int window_w, int window_h, const Box& screen) {
    Box a = area_of(window_w, window_h);
    Box b;
    b.x = a.x + static_cast<int>(static_cast<long>(screen.x) * a.w / screen_w);
    b.y = a.y + static_cast<int>(static_cast<long>(screen.y) * a.h / screen_h);
    // Far edges are scaled like near ones and then subtracted, so adjoining rectangles still meet
    // after rounding.
    int right = a.x + static_cast<int>(static_cast<long>(screen.x + screen.w) * a.w / screen_w);
    int bottom = a.y + static_cast<int>(static_cast<long>(screen.y + screen.h) * a.h / screen_h);
    b.w = std::max(1, right - b.x);
    b.h = std::max(1, bottom - b.y);
    return b;
}

}  // namespace latency
