// The calendar clock as a host with a virtual clock reads it: set to some
// calendar seconds at some virtual millisecond, it reads those seconds plus
// the whole seconds the virtual clock has moved on since (or stays at them
// when frozen). The headless host answers the PC this way, and a recording
// predicts the same way what the headless host will answer in the replay.
#pragma once

#include <cstdint>

namespace korvane::host {

struct CalendarSetting {
    std::uint64_t due = 0;     // the virtual millisecond it takes effect
    std::int64_t seconds = 0;  // the calendar seconds it reads then
};

// The reading at virtual millisecond `now` (>= set.due). A calendar set near
// the end of its range wraps around instead of overflowing.
std::int64_t calendar_reading(const CalendarSetting& set, std::uint64_t now, bool frozen);

}  // namespace korvane::host
