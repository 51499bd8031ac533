// The two ways out that are taken from inside the game: the fatal-error exit
// (a failed allocation, an inconsistency in the computer's move, no graphics)
// and the farewell after a finished game.
#pragma once

#include "board/records.h"

namespace korvane {

// Fatal error: text mode, the two error lines with `errnum`, ends the program.
[[noreturn]] void branchtoquit(int16 errnum);

// End of a finished game: text mode, farewell, ends the program.
[[noreturn]] void nicequit();

}  // namespace korvane
