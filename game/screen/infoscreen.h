// The text-mode help screen.
#pragma once

#include "board/records.h"

namespace korvane {

// The text-mode help page; a key returns to the redrawn board.
void infoscreen(circarray* mainboard);

}  // namespace korvane
