// Drawing the board, the side panels and the cursor; moving the cursor.
#pragma once

#include "board/records.h"

namespace korvane {

// All cells, both panels and both scores; no cursor dot.
void drawcircs(circarray* mainboard);
// One cell (which also erases a cursor dot on it).
void drawcircle(circarray* mainboard, int16 icirc);
// The cell `icirc` with the cursor dot on it.
void drawcursor(circarray* mainboard);
// To the neighbour in direction `direc`: 1 when there is none, else 0.
int16 movecursor(circarray* mainboard, int16 direc);
// To cell `icirc`: 1 when it is not a cell, else 0.
int16 movecursor2(circarray* mainboard, int16 icirc);

}  // namespace korvane
