// Where the emulated screen goes on a host's display surface (a window, a
// canvas): the 4:3 picture area with black bars around it, the sharp scaling
// by whole multiples, and the mapping of the pointer onto the mouse driver's
// coordinates. Pure arithmetic, shared by the hosts that show the screen.
#pragma once

#include "host/board_cells.h"

namespace korvane::host {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The largest 4:3 rectangle that fits in a width x height surface, centred;
// the rest of the surface is the black bars.
Rect picture_area(int width, int height);

// Whole multiples per axis by which a source_w x source_h screen is enlarged
// with nearest-neighbour pixels before the remaining fraction up to the area
// is smoothed. At least 1 each, also for an area smaller than the screen.
struct Multiples {
    int x = 1;
    int y = 1;
};
Multiples whole_multiples(int source_w, int source_h, const Rect& area);

// The pointer mapping of every host that shows the screen: a pointer
// position in surface coordinates, over a cell of `board` (the board last
// found on the screen) or between its cells, gives the position that
// selects that cell. Elsewhere, and without a board, it is mapped linearly
// from the picture area onto the driver's virtual screen; positions over
// the bars or outside the surface are clamped to the nearest edge.
DriverPoint pointer_to_driver(const Rect& area, int x, int y, const BoardCells* board = nullptr);

}  // namespace korvane::host
