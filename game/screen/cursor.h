// The board cursor: its dot, and moving it by direction or to a cell.
#pragma once

#include "board/records.h"

namespace korvane {

// The cell `icirc` with the cursor dot on it.
void drawcursor(circarray* mainboard);
// To the neighbour in direction `direc`: 1 when there is none, else 0.
int16 movecursor(circarray* mainboard, int16 direc);
// To cell `icirc`: 1 when it is not a cell, else 0.
int16 movecursor2(circarray* mainboard, int16 icirc);

}  // namespace korvane
