// Drawing the board: every cell as an outlined disc in its owner's pattern,
// and the two side panels with their pattern bars, scores and labels.
#include "screen/draw.h"

#include "rules/score.h"

#include "pc/graphics.h"
#include "screen/aspectradius.h"

namespace korvane {

namespace {

// One disc, filled in the owner's pattern in colour 1, ringed in white.
void drawdisc(const onecirc& cell, int16 rx, int16 ry) {
    setfillstyle(cell.f, 1);
    fillellipse(cell.x, cell.y, rx, ry);
    ellipse(cell.x, cell.y, 0, 360, rx, ry);
}

// A side panel centred on column `xc`: a small bar in the side's pattern at
// the top and the side's label below where its score goes.
void drawpanel(const circarray* mainboard, int16 side, int16 xc, int16 ycen, int16 isize,
               int16 ymax) {
    setfillstyle(side, 1);
    bar(xc - 10, 2, xc + 10, ymax / 16);
    moveto(xc, ycen + 5 * isize + 10);
    outtext(side == mainboard->cf ? "PC" : "PLAYER");
}

}  // namespace

void drawcircle(circarray* mainboard, int16 icirc) {
    const int16 rx = mainboard->r;
    drawdisc(mainboard->xy[icirc], rx, aspectradius(rx));
}

void drawcircs(circarray* mainboard) {
    const int16 rx = mainboard->r;
    const int16 ry = aspectradius(rx);
    for (int16 i = 1; i <= mainboard->ncircs; ++i) drawdisc(mainboard->xy[i], rx, ry);

    const int16 xmax = wrap16(getmaxx());
    const int16 ymax = wrap16(getmaxy());
    const int16 ycen = wrap16(ymax / 6);
    const int16 isize = wrap16(ycen / 24);

    settextjustify(CENTER_TEXT, CENTER_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    drawpanel(mainboard, mainboard->pf1, wrap16(12 * isize), ycen, isize, ymax);
    drawpanel(mainboard, mainboard->pf2, wrap16(xmax - 12 * isize), ycen, isize, ymax);

    countstatus(mainboard);
}

}  // namespace korvane
