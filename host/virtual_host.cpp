// The virtual clock's hosts' shared answers.
#include "host/virtual_host.h"

#include <utility>

namespace korvane::host {

VirtualHost::VirtualHost(VirtualCalendar calendar, bool display)
    : calendar_(std::move(calendar)), display_(display) {}

bool VirtualHost::open_display() {
    if (!display_) return false;
    display_open_ = true;
    return true;
}

void VirtualHost::wait(int ms) {
    // A negative wait has no length to add, so the clock stays put here and waiting_for_input()
    // decides what follows.
    if (ms < 0) {
        waiting_for_input();
        return;
    }
    now_ += static_cast<unsigned>(ms);
}

std::int64_t VirtualHost::seconds() {
    const std::vector<CalendarSetting>& settings = calendar_.settings;
    // Needs settings in order of due time: with dues 500 and 900 and the clock at 600, the cursor
    // stops at 1, leaving settings[0] in force.
    while (calendar_next_ < settings.size() && settings[calendar_next_].due <= now_) {
        ++calendar_next_;
    }
    const CalendarSetting set =
        calendar_next_ > 0 ? settings[calendar_next_ - 1] : CalendarSetting{0, calendar_.epoch};
    return calendar_reading(set, now_, calendar_.frozen);
}

}  // namespace korvane::host
