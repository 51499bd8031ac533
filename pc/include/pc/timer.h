// Timer and speaker services of the emulated PC.
#pragma once

namespace korvane {

void delay(unsigned milliseconds);  // returns after that time; nothing else runs
void sound(unsigned frequency);     // speaker tone on, in Hz, until nosound
void nosound();

}  // namespace korvane
