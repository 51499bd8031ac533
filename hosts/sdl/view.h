// Where the emulated screen goes in the window: the 4:3 picture area with
// its black bars, the sharp scaling by whole multiples, the default window
// size, and the mapping of the pointer onto the mouse driver's coordinates.
// Pure arithmetic, so that it can be checked without a window.
#pragma once

namespace korvane::sdl {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The largest 4:3 rectangle that fits in a width x height window, centred;
// the rest of the window is the black bars.
Rect picture_area(int width, int height);

// Whole multiples per axis by which a source_w x source_h screen is enlarged
// with nearest-neighbour pixels before the remaining fraction up to the area
// is smoothed. At least 1 each, also for an area smaller than the screen.
struct Multiples {
    int x = 1;
    int y = 1;
};
Multiples whole_multiples(int source_w, int source_h, const Rect& area);

// The window is a multiple of this size.
inline constexpr int base_width = 640;
inline constexpr int base_height = 480;

// The largest whole multiple of 640 x 480 that fits comfortably (within 90 %
// in both directions) on a desktop whose usable part is usable_w x usable_h;
// at least 1.
int default_scale(int usable_w, int usable_h);

// The mouse driver's virtual screen: x 0..639, y 0..199.
inline constexpr int driver_width = 640;
inline constexpr int driver_height = 200;

struct DriverPoint {
    int x = 0;
    int y = 0;
};

// A pointer position in window coordinates mapped linearly from the picture
// area onto the driver's virtual screen; positions over the bars or outside
// the window are clamped to the nearest edge.
DriverPoint pointer_to_driver(const Rect& area, int x, int y);

// Microseconds between two shown frames for a display refreshing at
// refresh_hz; 60 Hz when the display does not say.
long frame_interval_us(int refresh_hz);

}  // namespace korvane::sdl
