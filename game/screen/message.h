// The message line, the start-up dots and the help screen.
#pragma once

#include "board/records.h"

namespace korvane {

// Blanks the bottom strip and writes `message` centred in it.
void topmessage(const char* message);
// Four paced dots on the text screen, two seconds in all.
void ellipsis();
// The text-mode help page; a key returns to the redrawn board.
void infoscreen(circarray* mainboard);

}  // namespace korvane
