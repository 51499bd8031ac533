// The calendar clock read against a virtual clock.
#include "host/calendar.h"

namespace korvane::host {

std::int64_t calendar_reading(const CalendarSetting& set, std::uint64_t now, bool frozen) {
    if (frozen) return set.seconds;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(set.seconds) +
                                     (now - set.due) / 1000);
}

}  // namespace korvane::host
