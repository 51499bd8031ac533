// The growing sleep of an idle poll.
#include "idle_pacing.h"

#include <algorithm>

namespace korvane::web {

int IdlePacing::sleep_ms(std::uint64_t now_ms) const {
    const std::uint64_t quiet = now_ms > last_activity_ms_ ? now_ms - last_activity_ms_ : 0;
    if (quiet < busy_for_ms) return busy_ms;
    return static_cast<int>(std::clamp<std::uint64_t>(quiet / 4, busy_ms, resting_ms));
}

}  // namespace korvane::web
