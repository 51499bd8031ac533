// The computer's choice among its legal cells, level by level, once the
// weights of levels 3 and 4 are in place.
#pragma once

#include "board/records.h"

namespace korvane {

// Level 1: a random entry of the list, after a 1000 ms pause.
int16 chooserandom(const legalarray* legallist);

// Level 2: the cell capturing the most, the highest-numbered among equals.
int16 choosegreedy(circarray* mainboard, const legalarray* legallist);

// Levels 3 and 4: the cell with the highest sum of its own weight and the
// weights of the cells it captures, under the weights the cells hold now;
// the highest-numbered among equals, the first cell when every score is
// below -32000.
int16 choosebest(circarray* mainboard, const legalarray* legallist);

}  // namespace korvane
