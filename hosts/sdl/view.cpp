// The window's default size and frame interval.
#include "view.h"

#include <algorithm>
#include <cstdint>

namespace korvane::sdl {

WindowSize default_window(int usable_w, int usable_h) {
    const std::int64_t fit_w = std::int64_t{usable_w} * 9 / 10;
    const std::int64_t fit_h = std::int64_t{usable_h} * 9 / 10;
    // The widest 4:3 picture within both, a multiple of 4 wide.
    std::int64_t w = std::min(fit_w, fit_h * base_width / base_height) / 4 * 4;
    const std::int64_t whole = w / base_width;
    if (whole >= 1 && w * 100 <= whole * base_width * 105) w = whole * base_width;
    w = std::max<std::int64_t>(w, base_width);
    return {static_cast<int>(w), static_cast<int>(w * base_height / base_width)};
}

long frame_interval_us(int refresh_hz) {
    if (refresh_hz <= 0) refresh_hz = 60;
    return 1000000L / refresh_hz;
}

}  // namespace korvane::sdl
