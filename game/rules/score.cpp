// The count of empty cells and of each side's circles, and the two score
// figures near the top corners of the screen.
#include "rules/score.h"

#include <charconv>

#include "pc/graphics.h"

namespace korvane {

namespace {

// Clears a score field and writes `count` centred at (xc, ycen).
void drawscore(int16 count, int16 left, int16 right, int16 xc, int16 ycen, int16 isize) {
    // Plain decimal; counts never exceed the 88 cells, so two digits and the
    // terminator fit.
    char score[4] = {};
    std::to_chars(score, score + sizeof score - 1, count);
    setfillstyle(SOLID_FILL, 0);
    bar(left, ycen - 5 * isize - 2, right, ycen + 5 * isize);
    moveto(xc, ycen);
    outtext(score);
}

}  // namespace

void countstatus(circarray* mainboard) {
    mainboard->pf0c = 0;
    mainboard->pf1c = 0;
    mainboard->pf2c = 0;
    for (int16 i = 1; i <= mainboard->ncircs; ++i) {
        const int16 owner = mainboard->xy[i].f;
        if (owner == 0) ++mainboard->pf0c;
        if (owner == mainboard->pf1) ++mainboard->pf1c;
        if (owner == mainboard->pf2) ++mainboard->pf2c;
    }

    settextjustify(CENTER_TEXT, CENTER_TEXT);
    const int16 xmax = wrap16(getmaxx());
    const int16 ymax = wrap16(getmaxy());
    const int16 ycen = wrap16(ymax / 6);
    const int16 isize = wrap16(ycen / 24);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, isize);

    drawscore(mainboard->pf1c, 1, wrap16(24 * isize + 1), wrap16(12 * isize), ycen, isize);
    drawscore(mainboard->pf2c, wrap16(xmax - 1 - 24 * isize), xmax, wrap16(xmax - 12 * isize), ycen,
              isize);
}

}  // namespace korvane
