// Where the picture goes in the terminal: the largest area of whole cells
// with the 4:3 shape of a monitor, given the cells' own shape, centred; and
// the mapping of a mouse report's cell onto the mouse driver's 640 x 200
// range over that area. Pure arithmetic, so that it can be checked without
// a terminal.
#pragma once

#include "host/terminal.h"
#include "host/view.h"

namespace korvane::term {

using host::TermSize;

struct CellRect {
    int left = 0;  // from 0
    int top = 0;
    int columns = 0;
    int rows = 0;
    bool operator==(const CellRect&) const = default;
};

// The 4:3 area in a terminal of `size`, leaving `reserved_rows` free at the
// bottom. Cells without a known pixel size are taken as twice as tall as wide.
CellRect picture_area(const TermSize& size, int reserved_rows = 0);

using host::DriverPoint;

// A mouse report's cell (column and row from 1) mapped onto the driver's
// range over `area` as the hosts map a pointer at the middle of the cell:
// onto the cell of `board` there, else linearly, clamped to the edges.
DriverPoint cell_to_driver(const CellRect& area, int column, int row,
                           const host::BoardCells* board = nullptr);

}  // namespace korvane::term
