// The command loop: the computer's turns, the keys and the mouse.
#pragma once

#include "board/records.h"

namespace korvane {

// Runs the game until a quit key. `mouseboard` is null without a mouse.
void manconsole(circarray* mainboard, circarray* oldboard, mousemap* mouseboard);

// Demo play: level 4, levela 3, demo 1.
void startdemo(circarray* mainboard);

}  // namespace korvane
