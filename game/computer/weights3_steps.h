// The two halves of the level-3 weighting, kept apart so that the spreading
// can be looked at on base weights chosen by hand.
#pragma once

#include "board/records.h"

namespace korvane {

// Reseeds from the clock and gives every cell its base weight from its
// number of neighbours and the number of empty cells, random terms included.
void baseweights(circarray* mainboard);

// Spreads the weights present to the neighbours twice (from every cell, then
// from the occupied cells by owner) and centres them on their mean.
void spreadweights(circarray* mainboard);

}  // namespace korvane
