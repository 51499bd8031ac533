// Finding the changed parts of the emulated screen, row by row.
#include "changes.h"

#include <algorithm>
#include <cstring>

namespace korvane::sdl {

using host::Picture;

namespace {

// Changed rows this close (in rows, or columns apart across) join the
// rectangle above them: a rectangle costs a request to the display, a few
// unchanged pixels cost little.
constexpr int join_rows = 4;
constexpr int join_columns = 32;

}  // namespace

std::vector<Rect> changed_rects(const Picture& before, const Picture& after) {
    std::vector<Rect> rects;
    if (after.empty()) return rects;
    if (before.width != after.width || before.height != after.height ||
        before.palette != after.palette) {
        rects.push_back({0, 0, after.width, after.height});
        return rects;
    }
    const auto width = static_cast<std::size_t>(after.width);
    bool open = false;
    Rect current;
    for (int y = 0; y < after.height; ++y) {
        const std::uint8_t* a = before.pixels.data() + static_cast<std::size_t>(y) * width;
        const std::uint8_t* b = after.pixels.data() + static_cast<std::size_t>(y) * width;
        if (std::memcmp(a, b, width) == 0) continue;
        int left = 0;
        while (a[left] == b[left]) ++left;
        int right = after.width - 1;
        while (a[right] == b[right]) --right;
        const int bottom = current.y + current.h;
        if (open && y - bottom < join_rows && left <= current.x + current.w + join_columns &&
            right >= current.x - join_columns) {
            const int x0 = std::min(current.x, left);
            const int x1 = std::max(current.x + current.w, right + 1);
            current = {x0, current.y, x1 - x0, y + 1 - current.y};
            continue;
        }
        if (open) rects.push_back(current);
        current = {left, y, right + 1 - left, 1};
        open = true;
    }
    if (open) rects.push_back(current);
    return rects;
}

}  // namespace korvane::sdl
