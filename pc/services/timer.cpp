// The timer and the PC speaker of the emulated PC.
#include "pc/timer.h"

#include <string>

#include "machine/state.h"

namespace korvane {

using pc::machine;

// delay fixes its deadline first, then alternates waiting and pumping, so input is still collected
// meanwhile. The speaker holds one tone at a time, and stop_tone traces its length when it ends.
void delay(unsigned milliseconds) {
    pc::Machine& m = machine();
    const std::uint64_t until = m.host->millis() + milliseconds;
    pc::pump();
    for (std::uint64_t now = m.host->millis(); now < until; now = m.host->millis()) {
        m.host->wait(static_cast<int>(until - now));
        pc::pump();
    }
}

void sound(unsigned frequency) {
    pc::Machine& m = machine();
    const int hz = static_cast<int>(frequency);
    // Repeating the sounding frequency keeps its start time, so the tone is traced as one long
    // one.
    if (m.speaker.on && m.speaker.hz == hz) return;
    pc::stop_tone();
    m.host->tone_on(hz);
    m.speaker = {true, hz, m.host->millis()};
}

void nosound() {
    pc::stop_tone();
}

namespace pc {

void stop_tone() {
    Machine& m = machine();
    // A silent speaker leaves no trace entry.
    if (!m.speaker.on) return;
    m.host->tone_off();
    m.speaker.on = false;
    const std::uint64_t ms = m.host->millis() - m.speaker.since;
    trace("tone " + std::to_string(m.speaker.hz) + " " + std::to_string(ms));
}

}  // namespace pc
}  // namespace korvane
