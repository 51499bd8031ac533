// The program's entry and its ways out: start-up (banner, graphics, records,
// board, mouse, take-back copy, command loop), the fatal-error exit and the
// farewell after a finished game.
#include "control/startup.h"

#include "board/board.h"
#include "control/console.h"
#include "control/mouse.h"
#include "pc/conio.h"
#include "pc/graphics.h"
#include "pc/runtime.h"
#include "screen/draw.h"
#include "screen/message.h"

namespace korvane {

// The build's project version (CMakeLists.txt).
char version[10] = KORVANE_VERSION;

int main() {
    const int16 nrows = 9;
    const int16 ncols = 12;

    printf("\nKORVANE Version %s", version);
    printf("\nType ? during game for help");
    ellipsis();

    // Both drivers are built in, so no driver file is read.
    int gdriver = DETECT;
    int gmode = 0;
    registerbgidriver(&Herc_driver);
    registerbgidriver(&EGAVGA_driver);
    initgraph(&gdriver, &gmode, "");
    const int16 errorcode = static_cast<int16>(graphresult());
    if (errorcode != 0) {
        restorecrtmode();
        printf("Graphics Problem: this version requires VGA,EGA, or Hercules");
        branchtoquit(304);
    }

    circarray* mainboard = allocrecord<circarray>();
    if (!mainboard) branchtoquit(301);
    circarray* oldboard = allocrecord<circarray>();
    if (!oldboard) branchtoquit(303);

    setdefaults(mainboard);
    setmainboard(mainboard, nrows, ncols);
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

void branchtoquit(int16 errnum) {
    closegraph();
    printf("\nSorry, an error occured, most likely not enough memory");
    printf("\nThe error number was %i", errnum);
    // A failure, so it must not end like a quit (status 0).
    exit(2);
}

void nicequit() {
    restorecrtmode();
    printf("\nThanks for playing");
    closegraph();
    exit(1);
}

}  // namespace korvane
