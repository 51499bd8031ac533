// The end of the game: the test after every move and the announcement.
#pragma once

#include "board/records.h"

namespace korvane {

// 1 (after a 1000 ms pause) when the game is over, else 0 at once.
int16 checkover(circarray* mainboard);

// Announces the result until a key is pressed, then ends the program.
[[noreturn]] void gameover(circarray* mainboard);

}  // namespace korvane
