// The legal-move list of one side.
#pragma once

#include "board/records.h"

namespace korvane {

// Lists the cells where side `pf` may place; icirc, turn and nturn unchanged.
void findlegallist(circarray* mainboard, legalarray* legallist, int16 pf);

}  // namespace korvane
