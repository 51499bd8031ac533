// The program's entry: start-up (banner, graphics, records, board, mouse,
// take-back copy, command loop) and the quit path back to text mode.
#include "control/startup.h"

#include "board/board.h"
#include "control/console.h"
#include "control/exits.h"
#include "control/mouse.h"
#include "pc/conio.h"
#include "pc/graphics.h"
#include "pc/runtime.h"
#include "screen/cursor.h"
#include "screen/draw.h"
#include "screen/ellipsis.h"

namespace korvane {

// The build's project version (CMakeLists.txt).
char version[10] = KORVANE_VERSION;

int main() {
    const int16 nrows = boardrows;
    const int16 ncols = boardcols;

    printf("\nKORVANE Version %s", version);
    printf("\nType ? during game for help");
    ellipsis();

    const int16 errorcode = opengraphics();
    if (errorcode != 0) {
        restorecrtmode();
        printf("Graphics Problem: this version requires VGA,EGA, or Hercules");
        branchtoquit(304);
    }

    circarray* mainboard = allocrecord<circarray>();
    if (!mainboard) branchtoquit(301);
    circarray* oldboard = allocrecord<circarray>();
    if (!oldboard) branchtoquit(303);

    setupgame(mainboard);
    drawcircs(mainboard);

    // The driver's pointer stays hidden: the board cursor stands in for it.
    mainboard->nbutts = init_mouse();
    hide_mouse();
    mousemap* mouseboard = nullptr;
    if (mainboard->nbutts >= 1) {
        mouseboard = allocrecord<mousemap>();
        if (!mouseboard) branchtoquit(302);
        mouseboardinit(mouseboard, nrows, ncols);
    }

    drawcursor(mainboard);
    // Taking back before the first move restores the opening.
    *oldboard = *mainboard;

    manconsole(mainboard, oldboard, mouseboard);

    restorecrtmode();
    closegraph();
    return 0;
}

int16 opengraphics() {
    // Both drivers are built in, so no driver file is read.
    int gdriver = DETECT;
    int gmode = 0;
    registerbgidriver(&Herc_driver);
    registerbgidriver(&EGAVGA_driver);
    initgraph(&gdriver, &gmode, "");
    return wrap16(graphresult());
}

void setdefaults(circarray* mainboard) {
    mainboard->pf1 = 7;
    mainboard->pf2 = 11;
    mainboard->turn = mainboard->pf1;
    mainboard->nturn = mainboard->pf2;
    mainboard->cf = mainboard->pf2;
    mainboard->level = 4;
    mainboard->sound = 1;
    mainboard->npasses = 0;
    mainboard->passleg = 0;
    mainboard->demo = 0;
}

void setupgame(circarray* mainboard) {
    setdefaults(mainboard);
    setmainboard(mainboard, boardrows, boardcols);
}

}  // namespace korvane
