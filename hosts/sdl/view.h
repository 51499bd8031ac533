// The window's own arithmetic: its default size and the interval between
// shown frames. The picture area with its black bars, the sharp scaling and
// the pointer mapping are shared with the other hosts (host/view.h).
#pragma once

#include "host/view.h"

namespace korvane::sdl {

using host::DriverPoint;
using host::Multiples;
using host::picture_area;
using host::pointer_to_driver;
using host::Rect;
using host::whole_multiples;

// The window is a multiple of this size.
inline constexpr int base_width = 640;
inline constexpr int base_height = 480;

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The window's size when no scale is asked for, on a desktop whose usable
// part is usable_w x usable_h: the largest 4:3 size that fits comfortably
// (within 90 % in both directions), whatever its factor (the picture is
// smoothed between whole ones); a whole multiple of 640 x 480 instead when
// one fits within 5 % of that, for a sharp picture; at least 640 x 480.
WindowSize default_window(int usable_w, int usable_h);

// Microseconds between two shown frames for a display refreshing at
// refresh_hz; 60 Hz when the display does not say.
long frame_interval_us(int refresh_hz);

}  // namespace korvane::sdl
