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

// The largest whole multiple of 640 x 480 that fits comfortably (within 90 %
// in both directions) on a desktop whose usable part is usable_w x usable_h;
// at least 1.
int default_scale(int usable_w, int usable_h);

// Microseconds between two shown frames for a display refreshing at
// refresh_hz; 60 Hz when the display does not say.
long frame_interval_us(int refresh_hz);

}  // namespace korvane::sdl
