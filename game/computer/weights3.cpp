// Level-3 weights: corners and edges are worth more the emptier the board;
// every cell then loses two thirds of its neighbours' worth, occupied cells
// pass on worth by owner, and the weights are centred on their mean.
#include "computer/weights3.h"

#include "computer/random.h"
#include "computer/weights3_steps.h"

namespace korvane {

namespace {

// Base weight by number of neighbours: 3 or fewer, 4, 5, 6.
int16 byneighbours(int16 nnebs, int16 few, int16 four, int16 five, int16 six) {
    if (nnebs <= 3) return few;
    if (nnebs == 4) return four;
    if (nnebs == 5) return five;
    return six;
}

}  // namespace

void baseweights(circarray* mainboard) {
    randomize();
    const int16 ncircs = mainboard->ncircs;
    const int16 pf0c = mainboard->pf0c;
    for (int16 i = 1; i <= ncircs; ++i) {
        onecirc& cell = mainboard->xy[i];
        int16 nnebs = 0;
        for (int16 j = 0; j < 6; ++j) {
            if (cell.n[j] != 0) ++nnebs;
        }
        // The stage of the game by the empty cells left; every stage that
        // holds assigns afresh, so the latest one wins. The random draws of
        // the first two stages happen whenever those stages hold.
        if (pf0c >= ncircs / 2) {
            cell.w = wrap16(byneighbours(nnebs, 100, 10, 10, 1) + random(5) - 2);
        }
        if (pf0c <= ncircs / 2) {
            cell.w = wrap16(byneighbours(nnebs, 70, 10, 10, 2) + random(3) - 1);
        }
        if (pf0c <= ncircs / 4) cell.w = byneighbours(nnebs, 30, 10, 10, 3);
        if (pf0c <= 4) cell.w = byneighbours(nnebs, 16, 10, 10, 8);
        if (pf0c <= 1) cell.w = byneighbours(nnebs, 10, 10, 10, 10);
    }
}

void spreadweights(circarray* mainboard) {
    const int16 ncircs = mainboard->ncircs;
    onecirc* xy = mainboard->xy;
    int16 oldwts[100];

    // Every cell loses two thirds of each neighbour's worth.
    for (int16 i = 1; i <= ncircs; ++i) oldwts[i] = xy[i].w;
    for (int16 i = 1; i <= ncircs; ++i) {
        const int16 share = wrap16((oldwts[i] * -2) / 3);
        for (int16 j = 0; j < 6; ++j) {
            const int16 next = xy[i].n[j];
            if (next != 0) xy[next].w = wrap16(xy[next].w + share);
        }
    }

    // Occupied cells pass on worth: the opponent's take off half of theirs,
    // the mover's add two thirds.
    for (int16 i = 1; i <= ncircs; ++i) oldwts[i] = xy[i].w;
    for (int16 i = 1; i <= ncircs; ++i) {
        int16 share = 0;
        if (xy[i].f == mainboard->nturn) {
            share = wrap16((-oldwts[i]) / 2);
        } else if (xy[i].f == mainboard->turn) {
            share = wrap16((oldwts[i] * 2) / 3);
        } else {
            continue;
        }
        for (int16 j = 0; j < 6; ++j) {
            const int16 next = xy[i].n[j];
            if (next != 0) xy[next].w = wrap16(xy[next].w + share);
        }
    }

    // Centre on the mean, truncated toward zero.
    int16 sum = 0;
    for (int16 i = 1; i <= ncircs; ++i) sum = wrap16(sum + xy[i].w);
    const int16 mean = wrap16(sum / ncircs);
    for (int16 i = 1; i <= ncircs; ++i) xy[i].w = wrap16(xy[i].w - mean);
}

void updateweights(circarray* mainboard) {
    baseweights(mainboard);
    spreadweights(mainboard);
}

}  // namespace korvane
