// The program's entry: start-up, from the banner to the command loop.
#pragma once

#include "board/records.h"

namespace korvane {

extern char version[10];  // the project version, "0.93"

// The board's shape: 9 rows, 12 cells in the middle one.
constexpr int16 boardrows = 9;
constexpr int16 boardcols = 12;

// The game: banner, graphics, board, command loop. Takes no arguments.
int main();

// Registers both built-in drivers (Hercules, then EGA/VGA) and starts
// graphics on the adapter found; returns the result of the start, 0 when
// graphics is on.
int16 opengraphics();

// Writes the start-up defaults: the human plays the first side (7) and
// moves first, the computer the second side (11) at level 4, sound on, no
// passes, no demo play.
void setdefaults(circarray* mainboard);

// A new game in `mainboard`: the defaults written and the board built (its
// geometry, cells, links, opening position and first weights). Graphics must
// be on; nothing is drawn.
void setupgame(circarray* mainboard);

}  // namespace korvane
