// The computer's move: list the legal cells of the side to move, pass when
// there are none, otherwise choose one by the rule of the level, move the
// cursor there and play it like a human placement.
#include "ai/computer.h"

#include "ai/random.h"
#include "ai/weights3.h"
#include "ai/weights4.h"
#include "control/startup.h"
#include "platform/runtime.h"
#include "platform/timer.h"
#include "rules/legal.h"
#include "rules/move.h"
#include "rules/status.h"
#include "screen/draw.h"
#include "screen/message.h"

namespace korvane {

namespace {

// Level 1: any legal cell, after a pause as if thinking.
int16 chooserandom(const legalarray* legallist) {
    delay(1000);
    const int16 iran = static_cast<int16>(random(legallist->nlegals) + 1);
    return legallist->legals[iran].ncirc;
}

// Level 2: the cell that captures the most; on a tie the later (higher)
// cell wins.
int16 choosegreedy(circarray* mainboard, const legalarray* legallist) {
    int16 imax = 0;
    int16 imove = legallist->legals[1].ncirc;
    for (int16 k = 1; k <= legallist->nlegals; ++k) {
        takearray* takelist = allocrecord<takearray>();
        if (!takelist) branchtoquit(102);
        mainboard->icirc = legallist->legals[k].ncirc;
        maketakelist(mainboard, takelist);
        if (takelist->ntakes >= imax) {
            imove = mainboard->icirc;
            imax = takelist->ntakes;
        }
        freerecord(takelist);
    }
    return imove;
}

// Levels 3 and 4: the cell whose weight plus the weights of the cells it
// captures is highest; on a tie the later (higher) cell wins. Should every
// score fall below the starting value, the first legal cell is played.
int16 chooseweighted(circarray* mainboard, const legalarray* legallist) {
    if (mainboard->demo == 1) delay(500);
    if (mainboard->level == 3) {
        updateweights(mainboard);
    } else {
        weights4(mainboard);
    }
    int16 imax = -32000;
    int16 imove = legallist->legals[1].ncirc;
    const onecirc* xy = mainboard->xy;
    for (int16 k = 1; k <= legallist->nlegals; ++k) {
        takearray* takelist = allocrecord<takearray>();
        if (!takelist) branchtoquit(102);
        mainboard->icirc = legallist->legals[k].ncirc;
        maketakelist(mainboard, takelist);
        // A 16-bit sum, wrapping as the machine's integers do.
        int16 totwt = xy[mainboard->icirc].w;
        for (int16 t = 1; t <= takelist->ntakes; ++t) {
            totwt = static_cast<int16>(totwt + xy[takelist->takes[t]].w);
        }
        if (totwt >= imax) {
            imove = mainboard->icirc;
            imax = totwt;
        }
        freerecord(takelist);
    }
    return imove;
}

// Whether the side now to move has no placement at all.
int16 mustpass(circarray* mainboard, legalarray* legallist) {
    findlegallist(mainboard, legallist, mainboard->turn);
    return legallist->nlegals == 0 ? 1 : 0;
}

}  // namespace

void computermove(circarray* mainboard, circarray* oldboard) {
    topmessage("PC's turn...");
    legalarray* legallist = allocrecord<legalarray>();
    if (!legallist) branchtoquit(101);
    findlegallist(mainboard, legallist, mainboard->turn);

    if (legallist->nlegals == 0) {
        ++mainboard->npasses;
        swapturn(mainboard);
        mainboard->passleg = 0;
        mainboard->passleg = mustpass(mainboard, legallist);
        topmessage(mainboard->passleg == 0 ? "PC passes. It's your turn again"
                                           : "PC passes. It appears you must pass also.");
        freerecord(legallist);
        return;
    }

    // The candidates are tried on the cursor cell without drawing; the
    // cursor is put back before it is moved, so the right cell is erased.
    const int16 itemp = mainboard->icirc;
    int16 imove = legallist->legals[1].ncirc;
    if (mainboard->level == 1) {
        imove = chooserandom(legallist);
    } else if (mainboard->level == 2) {
        imove = choosegreedy(mainboard, legallist);
    } else if (mainboard->level >= 3) {
        imove = chooseweighted(mainboard, legallist);
    }
    mainboard->icirc = itemp;

    movecursor2(mainboard, imove);
    if (checklegal(mainboard) == 0) branchtoquit(104);
    playermove(mainboard, oldboard);

    mainboard->passleg = 0;
    mainboard->passleg = mustpass(mainboard, legallist);
    freerecord(legallist);
    topmessage(mainboard->passleg == 0 ? "It's your turn" : "Your turn. It appears you must pass.");
}

}  // namespace korvane
