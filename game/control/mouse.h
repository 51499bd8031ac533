// Mouse input over the mouse driver, and the mouse hit map.
#pragma once

#include "board/records.h"

namespace korvane {

// 0 no mouse; 2 when the reset reports 0xFFFF in BX; 3 otherwise.
int16 init_mouse();
void show_mouse();
void hide_mouse();
void scan_mouse(MOUSE* m);
// 1 while any button is held down.
int16 checkbutts();
// Board rows from the top, cells from the left, numbered as the board.
void mouseboardinit(mousemap* mouseboard, int16 nrows, int16 ncols);

}  // namespace korvane
