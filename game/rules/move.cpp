// Making a move: a circle of the side to move goes on the cursor cell, the
// enclosed circles turn one by one on the screen and the turn passes.
#include "rules/move.h"

#include "control/exits.h"
#include "pc/runtime.h"
#include "pc/timer.h"
#include "rules/legal.h"
#include "rules/score.h"
#include "screen/cursor.h"
#include "screen/draw.h"

namespace korvane {

void swapturn(circarray* mainboard) {
    const int16 was = mainboard->turn;
    mainboard->turn = mainboard->nturn;
    mainboard->nturn = was;
}

int16 playermove(circarray* mainboard, circarray* oldboard) {
    takearray* takelist = allocrecord<takearray>();
    if (!takelist) branchtoquit(201);

    if (checklegal(mainboard) == 0) {
        // Refused: the low beep sounds even with the sound switch off.
        sound(800);
        delay(200);
        nosound();
        freerecord(takelist);
        return 0;
    }

    // The take-back copy holds the state just before the latest move made
    // for the human's side; the computer's own moves leave it alone.
    if (mainboard->turn != mainboard->cf) *oldboard = *mainboard;

    maketakelist(mainboard, takelist);
    mainboard->xy[mainboard->icirc].f = mainboard->turn;
    drawcursor(mainboard);
    for (int16 k = 1; k <= takelist->ntakes; ++k) {
        const int16 cell = takelist->takes[k];
        mainboard->xy[cell].f = mainboard->turn;
        drawcircle(mainboard, cell);
    }
    mainboard->npasses = 0;
    swapturn(mainboard);
    freerecord(takelist);
    countstatus(mainboard);
    return 1;
}

}  // namespace korvane
