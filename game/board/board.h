// Board construction: geometry from the screen, numbering, links, opening.
#pragma once

#include "board/records.h"

namespace korvane {

// Lays out the hexagonal board of `nrows` rows with `ncols` cells in the
// middle row, puts down the opening discs, puts the cursor on cell 1 and
// computes the first level-4 weights.
void setmainboard(circarray* mainboard, int16 nrows, int16 ncols);

}  // namespace korvane
