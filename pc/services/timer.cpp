// The timer and the PC speaker of the emulated PC.
#include "platform/timer.h"

#include <string>

#include "platform/pc.h"

namespace korvane {

using platform::pc;

void delay(unsigned milliseconds) {
    platform::Pc& m = pc();
    const std::uint64_t until = m.host->millis() + milliseconds;
    platform::pump();
    for (std::uint64_t now = m.host->millis(); now < until; now = m.host->millis()) {
        m.host->wait(static_cast<int>(until - now));
        platform::pump();
    }
}

void sound(unsigned frequency) {
    platform::Pc& m = pc();
    const int hz = static_cast<int>(frequency);
    if (m.speaker.on && m.speaker.hz == hz) return;
    platform::stop_tone();
    m.host->tone_on(hz);
    m.speaker = {true, hz, m.host->millis()};
}

void nosound() {
    platform::stop_tone();
}

namespace platform {

void stop_tone() {
    Pc& m = pc();
    if (!m.speaker.on) return;
    m.host->tone_off();
    m.speaker.on = false;
    const std::uint64_t ms = m.host->millis() - m.speaker.since;
    trace("tone " + std::to_string(m.speaker.hz) + " " + std::to_string(ms));
}

}  // namespace platform
}  // namespace korvane
