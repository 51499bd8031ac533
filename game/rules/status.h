// Legal-move list, score count and display, end of game.
#pragma once

#include "board/records.h"

namespace korvane {

// Lists the cells where side `pf` may place; icirc, turn and nturn unchanged.
void findlegallist(circarray* mainboard, legalarray* legallist, int16 pf);

// Counts pf0c, pf1c, pf2c and redraws the two score fields.
void countstatus(circarray* mainboard);

// 1 (after a 1000 ms pause) when the game is over, else 0 at once.
int16 checkover(circarray* mainboard);

// Announces the result until a key is pressed, then ends the program.
[[noreturn]] void gameover(circarray* mainboard);

}  // namespace korvane
