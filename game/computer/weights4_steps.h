// The two halves of the level-4 weighting, kept apart so that the
// positional weights can be looked at without the random jitter.
#pragma once

#include "board/records.h"

namespace korvane {

// Anchors, then every cell's weight from the anchors, the edges and the
// danger next to empty anchor cells (no jitter).
void positionweights(circarray* mainboard);

// The reduction for empty neighbours on its own: every cell loses half the
// weight of each empty neighbour that holds 0 or more at that moment, in
// place and in ascending cell order.
void reduceweights(circarray* mainboard);

// Reseeds from the clock and adds -10..9 to every cell's weight.
void jitterweights(circarray* mainboard);

}  // namespace korvane
