// The game's random helpers: a number below n drawn from the runtime
// generator, and seeding that generator from the clock.
#include "computer/random.h"

#include "pc/clock.h"

namespace korvane {

int16 random(int16 n) {
    // rand() is 0..32767, so the 32-bit product stays in range and the
    // quotient is 0..n-1.
    const std::int32_t r = rand();
    return wrap16((r * n) / 32768);
}

void randomize() {
    // Whole calendar seconds, low 16 bits: two reseeds in the same second
    // give the same sequence.
    srand(static_cast<unsigned>(time(nullptr) & 0xFFFF));
}

}  // namespace korvane
