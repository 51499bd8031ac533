// The calendar clock and the runtime's pseudo-random generator.
#include "pc/clock.h"

#include "machine/state.h"

namespace korvane {

long time(long* timer) {
    const long now = static_cast<long>(pc::machine().host->seconds());
    if (timer) *timer = now;
    return now;
}

void srand(unsigned seed) {
    pc::machine().next_random = seed;
}

int rand() {
    std::uint32_t& next = pc::machine().next_random;
    next = next * 1103515245u + 12345u;
    return static_cast<int>((next / 65536u) % 32768u);
}

}  // namespace korvane
