// The fatal-error exit and the farewell after a finished game.
#include "control/exits.h"

#include "pc/conio.h"
#include "pc/graphics.h"
#include "pc/runtime.h"

namespace korvane {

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
