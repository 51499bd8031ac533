// The command loop: in every cycle the computer takes its turn (in demo play
// it also plays the human's side), one key is read and acted on, and the
// board cursor follows the mouse, whose buttons place a circle.
#include "control/console.h"

#include "computer/computer.h"
#include "control/mouse.h"
#include "pc/conio.h"
#include "pc/timer.h"
#include "rules/gameend.h"
#include "rules/move.h"
#include "screen/cursor.h"
#include "screen/draw.h"
#include "screen/infoscreen.h"
#include "screen/message.h"

namespace korvane {

namespace {

// The pointer's range as the game assumes it, whatever the driver reports.
constexpr int16 xmax = 632;
constexpr int16 ymax = 192;

// The short confirming tone, and the low one that refuses a command.
void shorttone() {
    sound(1200);
    delay(50);
    nosound();
}

void refusaltone() {
    sound(800);
    delay(200);
    nosound();
}

void computerturn(circarray* mainboard, circarray* oldboard) {
    computermove(mainboard, oldboard);
    if (checkover(mainboard)) gameover(mainboard);
}

// Passing is allowed only when the side to move has no placement.
void pass(circarray* mainboard) {
    if (mainboard->passleg == 1) {
        ++mainboard->npasses;
        swapturn(mainboard);
        if (checkover(mainboard)) gameover(mainboard);
    } else {
        topmessage("There is a legal move you can make");
        refusaltone();
    }
}

// One key, tested against every entry of the key table in turn. Returns 1
// when the key asks for the short tone.
int16 dokey(circarray* mainboard, circarray* oldboard, signed char key, int16& quitreq) {
    int16 ticon = 0;
    if (key == 'q') quitreq = 1;
    if (key == 'Q') quitreq = 1;
    if (key == 't' || key == 'T') ticon = movecursor(mainboard, 4);
    if (key == 'y' || key == 'Y') ticon = movecursor(mainboard, 5);
    if (key == 'f' || key == 'F') ticon = movecursor(mainboard, 3);
    if (key == 'h' || key == 'H') ticon = movecursor(mainboard, 0);
    if (key == 'v' || key == 'V') ticon = movecursor(mainboard, 2);
    if (key == 'b' || key == 'B') ticon = movecursor(mainboard, 1);
    if (key == '?' || key == '/') infoscreen(mainboard);
    if (key == 'g' || key == 'G') playermove(mainboard, oldboard);
    if (key == '1') {
        mainboard->level = 1;
        topmessage("Switched to Level 1");
        ticon = 1;
    }
    if (key == '2') {
        mainboard->level = 2;
        topmessage("Switched to Level 2");
        ticon = 1;
    }
    if (key == '3') {
        mainboard->level = 3;
        topmessage("Switched to Level 3");
        ticon = 1;
    }
    if (key == '4') {
        mainboard->level = 4;
        topmessage("Switched to Level 4");
        ticon = 1;
    }
    if (key == 's' || key == 'S') {
        // Switching on confirms with the tone; switching off stays silent.
        if (mainboard->sound == 1) {
            mainboard->sound = 0;
            ticon = 0;
        } else {
            mainboard->sound = 1;
            ticon = 1;
        }
    }
    if (key == '<') {
        // Back to the state just before the human's last placement.
        *mainboard = *oldboard;
        drawcircs(mainboard);
    }
    if (key == '+' || key == '=') startdemo(mainboard);
    if (key == 'p' || key == 'P') pass(mainboard);
    return ticon;
}

// The hit-map cell that last moved the cursor. Despite their names (the
// game's own), `xold` holds the row and `yold` the column; -1 until the
// first mouse step, which therefore always moves the cursor.
struct pointercell {
    int16 xold = -1;  // row
    int16 yold = -1;  // column
};

// The cursor follows the pointer when it enters another cell; a button press
// places on the cursor cell, once per press.
void mousestep(circarray* mainboard, circarray* oldboard, mousemap* mouseboard, pointercell& last) {
    MOUSE mouse_data;
    scan_mouse(&mouse_data);
    const int16 mrows = mouseboard->mrows;
    int16 rownum = wrap16(wrap16(mrows * mouse_data.y) / ymax + 1);
    if (rownum >= mrows) rownum = mrows;
    const rowofboxes& row = mouseboard->boxes[rownum];
    int16 colnum = wrap16(wrap16(row.mcols * mouse_data.x) / xmax + 1);
    if (colnum >= row.mcols) colnum = row.mcols;

    if (rownum != last.xold || colnum != last.yold) {
        const int16 icirc = row.circnum[colnum];
        movecursor2(mainboard, icirc);
        last.xold = rownum;
        last.yold = colnum;
    }
    if (checkbutts()) {
        playermove(mainboard, oldboard);
        while (checkbutts()) {
        }
    }
}

}  // namespace

void startdemo(circarray* mainboard) {
    mainboard->level = 4;
    mainboard->levela = 3;
    mainboard->demo = 1;
}

void manconsole(circarray* mainboard, circarray* oldboard, mousemap* mouseboard) {
    int16 quitreq = 0;
    pointercell last;

    topmessage("You go first. It's your turn.");
    while (quitreq == 0) {
        if (mainboard->turn == mainboard->cf) computerturn(mainboard, oldboard);

        // Demo play: the computer answers for the human's side as well, at
        // the demo level, and its own level is put back afterwards.
        if (mainboard->demo == 1) {
            const int16 templevel = mainboard->level;
            mainboard->level = mainboard->levela;
            computerturn(mainboard, oldboard);
            mainboard->level = templevel;
        }

        if (kbhit()) {
            const signed char key = static_cast<signed char>(getch() & 0xFF);
            const int16 ticon = dokey(mainboard, oldboard, key, quitreq);
            if (ticon == 1 && mainboard->sound == 1) shorttone();
        }

        if (mainboard->nbutts >= 1) mousestep(mainboard, oldboard, mouseboard, last);
    }
}

}  // namespace korvane
