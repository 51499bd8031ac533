// Level-3 weights: neighbour counts, stage of the game, spreading, centring.
#pragma once

#include "board/records.h"

namespace korvane {

// Sets `w` of every cell for the side to move.
void updateweights(circarray* mainboard);

}  // namespace korvane
