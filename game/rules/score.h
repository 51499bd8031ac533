// Counting the cells of each side and showing the two scores.
#pragma once

#include "board/records.h"

namespace korvane {

// Counts pf0c, pf1c, pf2c and redraws the two score fields.
void countstatus(circarray* mainboard);

}  // namespace korvane
