// The window's default size and frame interval.
#include "view.h"

#include <cstdint>

namespace korvane::sdl {

int default_scale(int usable_w, int usable_h) {
    int n = 1;
    // n + 1 still fits when (n + 1) * 640 <= 0.9 * width, in whole numbers.
    while (std::int64_t{n + 1} * base_width * 10 <= std::int64_t{usable_w} * 9 &&
           std::int64_t{n + 1} * base_height * 10 <= std::int64_t{usable_h} * 9) {
        ++n;
    }
    return n;
}

long frame_interval_us(int refresh_hz) {
    if (refresh_hz <= 0) refresh_hz = 60;
    return 1000000L / refresh_hz;
}

}  // namespace korvane::sdl
