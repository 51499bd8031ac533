// The capture rule. From the cell under the cursor, a direction encloses the
// unbroken line of opponent circles next to it when the first cell after
// that line holds a circle of the mover; a placement is legal when at least
// one direction encloses something.
#include "rules/legal.h"

#include "pc/runtime.h"

namespace korvane {

namespace {

// Walks from `icirc` in direction `d`. Returns 1 when the run of `nturn`
// circles there is closed by a `turn` circle, 0 when it is empty, runs off
// the board or ends at an empty cell. When `itemps` is given, the run's
// cells are appended to it from element 1, nearest first.
int16 closedrun(const circarray* mainboard, int16 d, int16* itemps, int16* ntemps) {
    int16 c = mainboard->xy[mainboard->icirc].n[d];
    if (c == 0 || mainboard->xy[c].f != mainboard->nturn) return 0;
    for (;;) {
        if (itemps) itemps[++*ntemps] = c;
        c = mainboard->xy[c].n[d];
        if (c == 0) return 0;
        const int16 owner = mainboard->xy[c].f;
        if (owner == 0) return 0;
        if (owner == mainboard->turn) return 1;
    }
}

}  // namespace

int16 checklegal(circarray* mainboard) {
    if (mainboard->xy[mainboard->icirc].f != 0) return 0;
    int16 nclosed = 0;
    for (int16 d = 0; d < 6; ++d)
        nclosed = wrap16(nclosed + closedrun(mainboard, d, nullptr, nullptr));
    return nclosed >= 1 ? 1 : 0;
}

void maketakelist(circarray* mainboard, takearray* takelist) {
    int16 total = 0;
    int16 nclosed = 0;
    for (int16 d = 0; d < 6; ++d) {
        // A line from one cell of this board holds at most 11 other cells,
        // so the run buffer and the list never fill up.
        int16 itemps[30];
        int16 ntemps = 0;
        if (closedrun(mainboard, d, itemps, &ntemps)) {
            for (int16 k = 1; k <= ntemps; ++k) takelist->takes[++total] = itemps[k];
            ++nclosed;
        }
    }
    // Asked for a cell that encloses nothing: the callers test legality
    // first, so this is an internal inconsistency. End at once.
    if (nclosed == 0) exit(3);
    takelist->ntakes = total;
}

}  // namespace korvane
