// The help screen: a text page listing the commands; a key goes back to the
// redrawn board.
#include "screen/infoscreen.h"

#include "pc/conio.h"
#include "pc/graphics.h"
#include "screen/draw.h"

namespace korvane {

namespace {

// Each line begins with a line break, so the page starts with an empty row
// and the last line stands on row 21.
const char* const helplines[] = {
    "\nCURSOR MOVEMENT: The mouse is recommended to move the cursor.",
    "\nAs an unpleasant last resort the keyboard can be used:",
    "\n",
    "\n           T=up and left  Y=up and right",
    "\n      F=left                         H=right",
    "\n         V=down and left   B=down and right",
    "\n",
    "\nOTHER COMMANDS:",
    "\n",
    "\n    G (or button click)  =  place circle at cursor position",
    "\n    P                    =  pass turn if no move available",
    "\n    Q                    =  quit game instantly",
    "\n    <                    =  take back turn, i.e. cheat",
    "\n    ?                    =  get this info screen",
    "\n    +                    =  demo- computer plays self",
    "\n    1,2,3,4              =  set level. 4 is default",
    "\n",
    "\nKORVANE, a game of capture by enclosure on a hexagonal board of 88 cells.",
    "\nThis port plays it on an emulated PC of its own, shown in a modern window.",
    "\nHIT ANY KEY TO GO BACK TO GAME SCREEN",
};

}  // namespace

void infoscreen(circarray* mainboard) {
    restorecrtmode();
    clrscr();
    gotoxy(1, 1);
    for (const char* line : helplines) printf("%s", line);
    getch();
    // Back to the same graphics mode: the screen is cleared and the drawing
    // settings are the defaults again, so the board is drawn afresh.
    setgraphmode(getgraphmode());
    drawcircs(mainboard);
}

}  // namespace korvane
