// Mouse input through the mouse driver (software interrupt 0x33): reset,
// show and hide the pointer, read it, test the buttons; and the hit map that
// turns a pointer position into a board cell.
#include "control/mouse.h"

#include "pc/mouse_driver.h"

namespace korvane {

namespace {

// One driver request: AX in, the same record out.
REGS mousecall(unsigned short function) {
    REGS regs{};
    regs.x.ax = function;
    int86(0x33, &regs, &regs);
    return regs;
}

}  // namespace

int16 init_mouse() {
    const REGS regs = mousecall(0);
    if (regs.x.ax == 0) return 0;
    show_mouse();
    // A two-button mouse reports 0xFFFF; anything else counts as three.
    return regs.x.bx == 0xFFFF ? 2 : 3;
}

void show_mouse() {
    mousecall(1);
}

void hide_mouse() {
    mousecall(2);
}

void scan_mouse(MOUSE* m) {
    const REGS regs = mousecall(3);
    m->x = wrap16(regs.x.cx);
    m->y = wrap16(regs.x.dx);
    m->left_button = 0;
    m->right_button = 0;
    m->middle_button = 0;
    if (regs.x.bx & 1) m->left_button = 1;
    if (regs.x.bx & 2) m->right_button = 1;
    if (regs.x.bx & 4) m->middle_button = 1;
}

int16 checkbutts() {
    MOUSE m;
    scan_mouse(&m);
    if (m.left_button || m.middle_button || m.right_button) return 1;
    return 0;
}

void mouseboardinit(mousemap* mouseboard, int16 nrows, int16 ncols) {
    // The cells are numbered as the board numbers them: the middle row from
    // the left, then pairs of cells, one below the middle and its mirror
    // above, row by row outward.
    int16 count = 0;
    mouseboard->mrows = nrows;
    for (int16 row = 1; row <= nrows; ++row) mouseboard->boxes[row].mcols = 0;

    const int16 m = wrap16(nrows / 2 + 1);
    rowofboxes& middle = mouseboard->boxes[m];
    for (int16 col = 1; col <= ncols; ++col) {
        ++count;
        ++middle.mcols;
        middle.circnum[col] = count;
    }
    for (int16 j = 1; j <= nrows / 2; ++j) {
        rowofboxes& below = mouseboard->boxes[m + j];
        rowofboxes& above = mouseboard->boxes[m - j];
        for (int16 col = 1; col <= ncols - j; ++col) {
            ++below.mcols;
            ++above.mcols;
            below.circnum[col] = ++count;
            above.circnum[col] = ++count;
        }
    }
}

}  // namespace korvane
