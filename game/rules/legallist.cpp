// The legal-move list: every cell where a given side may place a circle.
#include "rules/legallist.h"

#include "rules/legal.h"

namespace korvane {

void findlegallist(circarray* mainboard, legalarray* legallist, int16 pf) {
    legallist->nlegals = 0;
    const int16 icirc = mainboard->icirc;
    const int16 turn = mainboard->turn;
    const int16 nturn = mainboard->nturn;

    // Ask as if it were `pf`'s turn.
    mainboard->turn = pf;
    if (pf == mainboard->pf1) mainboard->nturn = mainboard->pf2;
    if (pf == mainboard->pf2) mainboard->nturn = mainboard->pf1;

    int16 count = 0;
    for (int16 i = 1; i <= mainboard->ncircs; ++i) {
        mainboard->icirc = i;
        if (checklegal(mainboard) == 1) legallist->legals[++count].ncirc = i;
    }
    legallist->nlegals = count;

    mainboard->icirc = icirc;
    mainboard->turn = turn;
    mainboard->nturn = nturn;
}

}  // namespace korvane
