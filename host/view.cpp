// The arithmetic of the picture area, the sharp scaling and the pointer mapping.
#include "host/view.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace korvane::host {

// Fits the largest centred 4:3 picture into a window and maps pointer positions in such an area
// back to driver coordinates. For the pointer the board's cells are asked first, and scaling each
// axis by itself is the fallback.
Rect picture_area(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    Rect area;
    // Cross-multiplied in 64 bits against overflow. 1920 by 1080 gives 5760 against 4320, so the
    // height is the limit: the picture is 1440 wide and starts at x 240.
    if (std::int64_t{width} * 3 >= std::int64_t{height} * 4) {
        area.h = height;
        area.w = static_cast<int>(std::int64_t{height} * 4 / 3);
    } else {
        area.w = width;
        area.h = static_cast<int>(std::int64_t{width} * 3 / 4);
    }
    area.x = (width - area.w) / 2;
    area.y = (height - area.h) / 2;
    return area;
}

Multiples whole_multiples(int source_w, int source_h, const Rect& area) {
    Multiples m;
    // An area smaller than the source still gives 1, not 0.
    if (source_w > 0) m.x = std::max(1, area.w / source_w);
    if (source_h > 0) m.y = std::max(1, area.h / source_h);
    return m;
}

namespace {

int map_axis(int position, int start, int length, int range) {
    if (length <= 0) return 0;
    std::int64_t offset = std::int64_t{position} - start;
    if (offset < 0) return 0;
    // With length 640 and range 320, offset 639 maps to 319; offset 700 maps to 350 and is cut to
    // 319.
    std::int64_t mapped = offset * range / length;
    return static_cast<int>(std::min<std::int64_t>(mapped, range - 1));
}

}  // namespace

DriverPoint pointer_to_driver(const Rect& area, int x, int y, const BoardCells* board) {
    if (board && !board->empty() && area.w > 0 && area.h > 0) {
        // Where on the board's screen the pointer is, as the picture shows it.
        const double screen_x = (static_cast<double>(x) - area.x) * board->width() / area.w;
        const double screen_y = (static_cast<double>(y) - area.y) * board->height() / area.h;
        // A pointer that selects no cell falls through to the plain scaling.
        if (const std::optional<DriverPoint> cell = board->select(screen_x, screen_y)) return *cell;
    }
    return {map_axis(x, area.x, area.w, driver_width), map_axis(y, area.y, area.h, driver_height)};
}

}  // namespace korvane::host
