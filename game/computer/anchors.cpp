// Anchor analysis: marks the cells a side can never lose. A cell is anchored
// for a side when three consecutive directions around it are blocked, by the
// edge of the board or by a neighbour already anchored for that side; three
// consecutive directions meet every line through the cell once, so no
// placement can ever enclose it.
#include "computer/anchors.h"

namespace korvane {

namespace {

// The mark of one side in a cell: `at` for turn, `atf` for nturn.
using markfield = int16 onecirc::*;

// Sweeps the board until no cell gains a mark, marking for side `side` in
// `mark`: 1 for the side's own anchored cells, 2 for the others that meet
// the condition. Marks made during a sweep count at once for later cells.
void markside(circarray* mainboard, markfield mark, int16 side) {
    int16 flag = 1;
    while (flag != 0) {
        flag = 0;
        for (int16 i = 1; i <= mainboard->ncircs; ++i) {
            onecirc& cell = mainboard->xy[i];
            if (cell.*mark != 0) continue;
            // Twice round the six directions so that a run can wrap from
            // direction 5 to direction 0.
            int16 inarow = 0;
            for (int16 j1 = 0; j1 < 12 && inarow < 3; ++j1) {
                const int16 j = j1 <= 5 ? j1 : wrap16(j1 - 6);
                const int16 next = cell.n[j];
                const bool blocked = next == 0 || mainboard->xy[next].*mark == 1;
                inarow = blocked ? wrap16(inarow + 1) : 0;
            }
            if (inarow >= 3) {
                ++flag;
                cell.*mark = cell.f == side ? 1 : 2;
            }
        }
    }
}

}  // namespace

void findanchors(circarray* mainboard) {
    for (int16 i = 1; i <= mainboard->ncircs; ++i) {
        mainboard->xy[i].at = 0;
        mainboard->xy[i].atf = 0;
    }
    markside(mainboard, &onecirc::at, mainboard->turn);
    markside(mainboard, &onecirc::atf, mainboard->nturn);
}

}  // namespace korvane
