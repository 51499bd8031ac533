// Anchor analysis: cells that can never be captured, for both sides.
#pragma once

#include "board/records.h"

namespace korvane {

// Sets `at` (for turn) and `atf` (for nturn) of every cell.
void findanchors(circarray* mainboard);

}  // namespace korvane
