// The board cursor: a small dot in the middle of the cell under it, and the
// two ways of moving it (one step in a direction, or straight to a cell).
#include "screen/cursor.h"

#include "pc/graphics.h"
#include "screen/aspectradius.h"
#include "screen/draw.h"

namespace korvane {

namespace {

// Moves the cursor from where it is to cell `inext`, if that is a cell.
int16 movecursorto(circarray* mainboard, int16 inext) {
    if (inext <= 0 || inext > mainboard->ncircs) return 1;
    drawcircle(mainboard, mainboard->icirc);
    mainboard->icirc = inext;
    drawcursor(mainboard);
    return 0;
}

}  // namespace

void drawcursor(circarray* mainboard) {
    drawcircle(mainboard, mainboard->icirc);
    const onecirc& cell = mainboard->xy[mainboard->icirc];
    const int16 rx = 6;
    const int16 ry = aspectradius(rx);
    // Solid on an empty cell, black on top of an owner's pattern.
    const int16 fc = cell.f == 0 ? SOLID_FILL : EMPTY_FILL;
    setfillstyle(fc, 1);
    fillellipse(cell.x, cell.y, rx, ry);
    ellipse(cell.x, cell.y, 0, 360, rx, ry);
}

int16 movecursor(circarray* mainboard, int16 direc) {
    return movecursorto(mainboard, mainboard->xy[mainboard->icirc].n[direc]);
}

int16 movecursor2(circarray* mainboard, int16 icirc) {
    return movecursorto(mainboard, icirc);
}

}  // namespace korvane
