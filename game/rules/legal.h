// The capture rule: legality of a placement and the list of enclosed cells.
#pragma once

#include "board/records.h"

namespace korvane {

// 1 when `turn` may place a circle on cell `icirc`, else 0.
int16 checklegal(circarray* mainboard);

// The opponent circles a placement of `turn` on `icirc` encloses, direction
// 0..5 and nearest first. Ends the program with status 3 when it encloses
// nothing (callers test legality first).
void maketakelist(circarray* mainboard, takearray* takelist);

}  // namespace korvane
