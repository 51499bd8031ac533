// Drawing the board, the side panels and single cells.
#pragma once

#include "board/records.h"

namespace korvane {

// All cells, both panels and both scores; no cursor dot.
void drawcircs(circarray* mainboard);
// One cell (which also erases a cursor dot on it).
void drawcircle(circarray* mainboard, int16 icirc);

}  // namespace korvane
