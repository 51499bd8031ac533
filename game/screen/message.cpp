// The message line: the bottom strip of the graphics screen, one text at a
// time, each replacing the last.

#include "screen/message.h"

#include "pc/graphics.h"

namespace korvane {

void topmessage(const char* message) {
    const int xmax = getmaxx();
    const int ymax = getmaxy();
    setfillstyle(SOLID_FILL, 0);
    bar(1, ymax - 15, xmax, ymax);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    // Centred both ways: the board drawing and the score display leave the
    // justification centred, and nothing in the game sets another.
    moveto(xmax / 2, ymax - 7);
    outtext(message);
}

}  // namespace korvane
