// Where the probe looks and points in the game's window: the VGA screen
// (640 x 480) is shown in the largest centred 4:3 area of the window, so a
// screen pixel's place in the window follows from the window's size alone.
#pragma once

#include "tools/latency/x_display.h"

namespace latency {

inline constexpr int screen_w = 640;
inline constexpr int screen_h = 480;

// The window pixel showing the middle of screen pixel (x, y).
void to_window(int window_w, int window_h, int x, int y, int& wx, int& wy);

// The window rectangle showing the screen rectangle `screen`.
Box to_window(int window_w, int window_h, const Box& screen);

// The cursor's dot on cell 1, where it starts (left end of the middle row),
// and on its right-hand neighbour, cell 2; in screen pixels.
inline constexpr int cell1_x = 54;
inline constexpr int cell2_x = 100;
inline constexpr int cells_y = 239;
// The cursor's colour there: colour 1 of the VGA palette.
inline constexpr unsigned cursor_rgb = 0x0000aa;
// Where the pointer is over cell 1 as the game maps pointer positions to
// cells (its columns are spread over 632 of the 640 pixels, so the dot's
// own x already counts as cell 2): the first column of the middle row.
inline constexpr int park_x = 20;
inline constexpr int park_y = 240;
// Both cells, with a margin: what changes when the cursor moves between them.
inline constexpr Box cells_1_2{25, 225, 105, 30};

}  // namespace latency
