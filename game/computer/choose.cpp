// The computer's choice among its legal cells: at random, by the number of
// cells captured, or by the weights of the cells placed on and captured.
// Candidates are tried on the cursor cell without drawing; the caller puts
// the cursor back afterwards.
#include "computer/choose.h"

#include "computer/random.h"
#include "control/exits.h"
#include "pc/runtime.h"
#include "pc/timer.h"
#include "rules/legal.h"

namespace korvane {

namespace {

// The capture list of the candidate `icirc` as if it were placed now.
takearray* trycandidate(circarray* mainboard, int16 icirc) {
    takearray* takelist = allocrecord<takearray>();
    if (!takelist) branchtoquit(102);
    mainboard->icirc = icirc;
    maketakelist(mainboard, takelist);
    return takelist;
}

}  // namespace

int16 chooserandom(const legalarray* legallist) {
    delay(1000);
    const int16 iran = wrap16(random(legallist->nlegals) + 1);
    return legallist->legals[iran].ncirc;
}

int16 choosegreedy(circarray* mainboard, const legalarray* legallist) {
    int16 imax = 0;
    int16 imove = legallist->legals[1].ncirc;
    for (int16 k = 1; k <= legallist->nlegals; ++k) {
        takearray* takelist = trycandidate(mainboard, legallist->legals[k].ncirc);
        // Greater or equal: a later cell replaces an earlier one of the same count.
        if (takelist->ntakes >= imax) {
            imove = mainboard->icirc;
            imax = takelist->ntakes;
        }
        freerecord(takelist);
    }
    return imove;
}

int16 choosebest(circarray* mainboard, const legalarray* legallist) {
    int16 imax = -32000;
    // Played only if every score fell below -32000, which the weightings
    // never produce: the first legal cell, so the move is still legal.
    int16 imove = legallist->legals[1].ncirc;
    const onecirc* xy = mainboard->xy;
    for (int16 k = 1; k <= legallist->nlegals; ++k) {
        takearray* takelist = trycandidate(mainboard, legallist->legals[k].ncirc);
        // A 16-bit sum that wraps as the machine's integers do.
        int16 totwt = xy[mainboard->icirc].w;
        for (int16 t = 1; t <= takelist->ntakes; ++t) {
            totwt = wrap16(totwt + xy[takelist->takes[t]].w);
        }
        if (totwt >= imax) {
            imove = mainboard->icirc;
            imax = totwt;
        }
        freerecord(takelist);
    }
    return imove;
}

}  // namespace korvane
