// The computer's move at levels 1 to 4.
#pragma once

#include "board/records.h"

namespace korvane {

// One move or one pass for `turn` at `level`, with its messages; leaves
// `passleg` telling whether the side to move next can move.
void computermove(circarray* mainboard, circarray* oldboard);

}  // namespace korvane
