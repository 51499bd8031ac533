// Level-4 weights: anchors, edges and danger, with a little jitter.
#pragma once

#include "board/records.h"

namespace korvane {

// Sets `w` of every cell for the side to move (and the anchor marks).
void weights4(circarray* mainboard);

}  // namespace korvane
