// Board construction: lays out the hexagonal board from the screen size,
// numbers the cells, links neighbours and puts down the opening position.
#include "board/board.h"

#include "computer/weights4.h"
#include "pc/graphics.h"

namespace korvane {

namespace {

// Places the next cell at (x, y), empty; returns its number.
int16 placecell(circarray* mainboard, int16 number, int16 x, int16 y) {
    onecirc& cell = mainboard->xy[number];
    cell.x = x;
    cell.y = y;
    cell.f = 0;
    return number;
}

}  // namespace

void setmainboard(circarray* mainboard, int16 nrows, int16 ncols) {
    const int16 xmax = wrap16(getmaxx());
    const int16 ymax = wrap16(getmaxy());
    mainboard->nrows = nrows;
    mainboard->ncols = ncols;

    // The board spans nine tenths of the width: multiply by 9, divide by 20,
    // divide by the columns, each step in 16-bit integers.
    const int16 r = wrap16(wrap16(wrap16(xmax * 9) / 20) / ncols);
    mainboard->r = r;
    const int16 x1 = wrap16(xmax / 20 + r);
    const int16 y1 = wrap16(ymax / 2);

    // The middle row: cells 1..ncols from the left.
    int16 count = 0;
    for (int16 i = 1; i <= ncols; ++i) {
        count = placecell(mainboard, wrap16(count + 1), wrap16(x1 + 2 * r * (i - 1)), y1);
    }

    // Row spacing: r times 1.732 (about the square root of three), corrected
    // for the screen's aspect ratio so that the cells touch on the screen.
    const int16 xoff = r;
    int xasp = 0;
    int yasp = 0;
    getaspectratio(&xasp, &yasp);
    const int16 yoff = static_cast<int16>(r * 1.732 * xasp / yasp);

    // The outer rows, in pairs: a cell of the row j steps below the middle,
    // then its mirror cell j steps above.
    for (int16 j = 1; j <= nrows / 2; ++j) {
        for (int16 i = 1; i <= ncols - j; ++i) {
            const int16 x = wrap16(x1 + j * xoff + 2 * r * (i - 1));
            count = placecell(mainboard, wrap16(count + 1), x, wrap16(y1 + j * yoff));
            count = placecell(mainboard, wrap16(count + 1), x, wrap16(y1 - j * yoff));
        }
    }
    mainboard->ncircs = count;

    // Neighbour links: the cell whose centre lies exactly one step away in
    // each direction (0 right, then clockwise on the screen), or 0.
    const int16 dx[6] = {wrap16(2 * r), r, wrap16(-r), wrap16(-2 * r), wrap16(-r), r};
    const int16 dy[6] = {0, yoff, yoff, 0, wrap16(-yoff), wrap16(-yoff)};
    for (int16 i = 1; i <= mainboard->ncircs; ++i) {
        onecirc& cell = mainboard->xy[i];
        for (int16 d = 0; d < 6; ++d) {
            const int16 x = wrap16(cell.x + dx[d]);
            const int16 y = wrap16(cell.y + dy[d]);
            cell.n[d] = 0;
            for (int16 k = 1; k <= mainboard->ncircs; ++k) {
                if (mainboard->xy[k].x == x && mainboard->xy[k].y == y) cell.n[d] = k;
            }
        }
    }

    // The opening rhombus around the centre of the middle row.
    const int16 c = wrap16(ncols / 2);
    mainboard->xy[c].f = mainboard->pf1;
    mainboard->xy[c + 1].f = mainboard->pf2;
    mainboard->xy[mainboard->xy[c].n[1]].f = mainboard->pf1;
    mainboard->xy[mainboard->xy[c + 1].n[4]].f = mainboard->pf2;

    mainboard->icirc = 1;
    weights4(mainboard);
}

}  // namespace korvane
