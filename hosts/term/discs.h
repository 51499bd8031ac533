// The filled circles of the graphics screen (the board's cells, the cursor's
// dot) drawn as characters where the terminal's cells are too coarse to
// show their fill patterns: below about six rows a circle, a hatch and
// close dots come out as a few strokes and a blur of nearly one colour,
// hard to tell apart (at 160 x 50 their mean colours are some 11 apart in
// sRGB, as characters over 100). Each pattern then has a look of its own (the cells inside the
// circle, its rim left to the picture), and a circle inside another one or
// no bigger than two cells (the cursor's dot) is one cell that stands out:
// a dot in the fill's colour on the outline's.
//
//   pattern        inside the circle            a circle of one cell
//   0, empty       (the picture: its rim)       a dot in the background
//   1, solid       blank in the colour          a dot in the colour
//   7, hatch       a lattice of "┼" ("+")       on the outline's colour:
//   11, close dots a blank "·" (".") in colour  "●" ("o")
//   others         "▒" ("%") in the colour
#pragma once

#include <cstdint>
#include <vector>

#include "cell_grid.h"
#include "host/host.h"
#include "layout.h"

namespace korvane::term {

// A filled ellipse of the screen with its colours in the grid's terms.
struct Disc {
    host::FilledEllipse shape;  // in picture pixels
    std::uint32_t fill = 0;
    std::uint32_t outline = 0;
    std::uint32_t paper = 0;
    bool operator==(const Disc&) const = default;
};

// Whether the discs are drawn as characters over an area of `rows` rows
// showing a picture `picture_height` pixels tall: when the tallest of them
// would be less than six rows tall.
bool discs_as_characters(const std::vector<Disc>& discs, int rows, int picture_height);

// Draws `discs` in their order (a later one over an earlier) over the
// picture of picture_width x picture_height pixels shown in `area`;
// `ascii`: in ASCII characters only.
void draw_discs(const std::vector<Disc>& discs, int picture_width, int picture_height,
                const CellRect& area, bool ascii, CellGrid& grid);

// The board in ASCII, the same way at every size: every cell of the grid
// that a circle's box covers is drawn from a small fixed set, whatever the
// picture shows there. The rim by the way it runs through the cell: "_" or
// "-" along the top and the bottom (as it passes low or high in the cell),
// "/" and "\" on the slants, "(" and ")" at the sides, "|" where the sides
// of two circles meet; inside, each pattern's character ("+", ".", "%"), or
// blank; the cursor's dot an "o"; and blank between the circles.
void draw_discs_in_ascii(const std::vector<Disc>& discs, int picture_width, int picture_height,
                         const CellRect& area, CellGrid& grid);

}  // namespace korvane::term
