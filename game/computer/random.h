// The game's random helpers over the runtime generator.
#pragma once

#include "board/records.h"

namespace korvane {

// 0..n-1: (rand() * n) / 32768 in 32-bit signed arithmetic; n at least 1.
int16 random(int16 n);

// Seeds the generator with the calendar time in seconds, low 16 bits.
void randomize();

}  // namespace korvane
