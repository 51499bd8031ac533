// Clock and pseudo-random generator of the emulated PC's runtime.
#pragma once

namespace korvane {

// Calendar time in whole seconds; also stored through `timer` when not null.
long time(long* timer);

// rand() yields 0..32767:
// next = next * 1103515245 + 12345 (32-bit unsigned); rand = (next / 65536) % 32768.
void srand(unsigned seed);
int rand();

}  // namespace korvane
