// Making a move: placing a circle, turning the enclosed ones, passing the turn.
#pragma once

#include "board/records.h"

namespace korvane {

// Places a circle of `turn` on `icirc`: 1 when placed, 0 (and the refusal
// tone) when illegal. Saves the take-back copy first for the human's side.
int16 playermove(circarray* mainboard, circarray* oldboard);

// Exchanges `turn` and `nturn`.
void swapturn(circarray* mainboard);

}  // namespace korvane
