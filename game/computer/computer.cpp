// The computer's move: list the legal cells of the side to move, pass when
// there are none, otherwise choose one by the rule of the level, move the
// cursor there and play it like a human placement.
#include "computer/computer.h"

#include "computer/choose.h"
#include "computer/weights3.h"
#include "computer/weights4.h"
#include "control/exits.h"
#include "pc/runtime.h"
#include "pc/timer.h"
#include "rules/legal.h"
#include "rules/legallist.h"
#include "rules/move.h"
#include "screen/cursor.h"
#include "screen/message.h"

namespace korvane {

namespace {

// Whether the side now to move has no placement at all: 1 or 0, which is
// all `passleg` is ever set to.
int16 mustpass(circarray* mainboard, legalarray* legallist) {
    findlegallist(mainboard, legallist, mainboard->turn);
    return legallist->nlegals == 0 ? 1 : 0;
}

// Levels 3 and 4 weigh the cells afresh for the side to move before every
// decision; in demo play they pause so that the moves can be followed.
int16 chooseweighted(circarray* mainboard, const legalarray* legallist) {
    if (mainboard->demo == 1) delay(500);
    if (mainboard->level == 3) {
        updateweights(mainboard);
    } else {
        weights4(mainboard);
    }
    return choosebest(mainboard, legallist);
}

// The level is tested for 1, then 2, then anything higher; only the keys
// 1 to 4 and start-up set it, so no level below 1 ever reaches here.
int16 choosebylevel(circarray* mainboard, const legalarray* legallist) {
    if (mainboard->level == 1) return chooserandom(legallist);
    if (mainboard->level == 2) return choosegreedy(mainboard, legallist);
    return chooseweighted(mainboard, legallist);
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
        mainboard->passleg = mustpass(mainboard, legallist);
        topmessage(mainboard->passleg == 0 ? "PC passes. It's your turn again"
                                           : "PC passes. It appears you must pass also.");
        freerecord(legallist);
        return;
    }

    // The candidates are tried on the cursor cell; it is put back before
    // the cursor moves, so that the cell it stood on is the one erased.
    const int16 itemp = mainboard->icirc;
    const int16 imove = choosebylevel(mainboard, legallist);
    mainboard->icirc = itemp;

    movecursor2(mainboard, imove);
    if (checklegal(mainboard) == 0) branchtoquit(104);
    playermove(mainboard, oldboard);

    mainboard->passleg = mustpass(mainboard, legallist);
    freerecord(legallist);
    topmessage(mainboard->passleg == 0 ? "It's your turn" : "Your turn. It appears you must pass.");
}

}  // namespace korvane
