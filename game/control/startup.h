// The program's entry and its ways out.
#pragma once

#include "board/records.h"

namespace korvane {

extern char version[10];  // the project version, "0.93"

// The game: banner, graphics, board, command loop. Takes no arguments.
int main();

// Writes the start-up defaults: the human plays the first side (7) and
// moves first, the computer the second side (11) at level 4, sound on, no
// passes, no demo play.
void setdefaults(circarray* mainboard);

// Fatal error: text mode, the two error lines with `errnum`, ends the program.
[[noreturn]] void branchtoquit(int16 errnum);

// End of a finished game: text mode, farewell, ends the program.
[[noreturn]] void nicequit();

}  // namespace korvane
