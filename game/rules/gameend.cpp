// The end of the game: whether it is over, and the announcement of the
// result until a key ends the program.
#include "rules/gameend.h"

#include "control/exits.h"
#include "pc/conio.h"
#include "pc/timer.h"
#include "screen/message.h"

namespace korvane {

int16 checkover(circarray* mainboard) {
    const bool full = mainboard->pf1c + mainboard->pf2c >= mainboard->ncircs;
    const bool passedtwice = mainboard->npasses >= 2;
    const bool wipedout = mainboard->pf1c == 0 || mainboard->pf2c == 0;
    if (!(full || passedtwice || wipedout)) return 0;
    delay(1000);
    return 1;
}

void gameover(circarray* mainboard) {
    // 0 a tie, 1 the human's side has more circles, 2 the computer's side.
    int16 whowins = 0;
    if (mainboard->cf == mainboard->pf1) {
        whowins = 1;
        if (mainboard->pf1c > mainboard->pf2c) whowins = 2;
    }
    if (mainboard->cf == mainboard->pf2) {
        whowins = 1;
        if (mainboard->pf2c > mainboard->pf1c) whowins = 2;
    }
    if (mainboard->pf1c == mainboard->pf2c) whowins = 0;

    // A key typed during play is dropped; a second one ends at once.
    if (kbhit()) getch();

    const char* const results[] = {
        "The game is over. It's a tie!",
        "The game is over. You win.",
        "The game is over. I win! You lose!",
    };
    while (!kbhit()) {
        topmessage(results[whowins]);
        delay(1000);
        topmessage("Hit any key to continue");
        if (kbhit()) nicequit();
        delay(500);
    }
    nicequit();
}

}  // namespace korvane
