// The program's entry and its ways out.
#pragma once

#include "board/records.h"

namespace korvane {

extern char version[10];  // "0.93"

// The game: banner, graphics, board, command loop. Takes no arguments.
int main();

// Fatal error: text mode, the two error lines with `errnum`, ends the program.
[[noreturn]] void branchtoquit(int16 errnum);

// End of a finished game: text mode, farewell, ends the program.
[[noreturn]] void nicequit();

}  // namespace korvane
