// The real-time hosts' shared waiting: input first, then a host's own
// deadlines, then a wait for its input bounded by whichever comes first.
#include "host/live_host.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace korvane::host {

// The caller takes events with poll() and, when it has nothing to do, calls wait() or idle(),
// which both end in block(). That returns once input is queued or its deadline has passed, calling
// attend() before each sleep. key_taken() passes a key on to taken() only when the queue had
// handed it over.
LiveHost::LiveHost(const IdlePacing& pacing, std::unique_ptr<Clock> clock)
    : pacing_(pacing), clock_(std::move(clock)) {}

bool LiveHost::poll(InputEvent& event) {
    collect();
    if (!input_.take(event)) return false;
    handed_over_ = true;
    return true;
}

void LiveHost::key_taken() {
    if (const std::optional<InputEvent> key = input_.key_taken()) taken(*key);
}

void LiveHost::wait(int ms) {
    pausing();
    block(ms < 0 ? forever : now_us() + std::int64_t{ms} * 1000, ms < 0);
}

void LiveHost::idle() {
    pausing();
    // Input handed over since the last idle() makes this call return at once, without a sleep.
    if (handed_over_) {
        handed_over_ = false;
        return;
    }
    const std::int64_t now = now_us();
    block(now + idle_sleep_us(pacing_, now - last_activity_us_), true);
}

std::int64_t LiveHost::seconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void LiveHost::block(std::int64_t deadline, bool for_input) {
    for (;;) {
        if (!input_.empty()) return;
        const std::int64_t due = attend();
        const std::int64_t now = now_us();
        if (deadline != forever && now >= deadline) return;
        std::int64_t until = deadline;
        // Only the caller's deadline ends the loop; an earlier due time just cuts the sleep short,
        // so that attend() runs again.
        if (due != forever && (until == forever || due < until)) until = due;
        wait_for_input(until == forever ? forever : std::max<std::int64_t>(until - now, 0),
                       for_input);
    }
}

int timeout_ms(std::int64_t timeout_us) {
    // Rounded up: 1 us becomes 1 ms, where rounding down would give 0 and keep a waiting loop
    // spinning.
    return timeout_us == LiveHost::forever ? -1 : static_cast<int>((timeout_us + 999) / 1000);
}

}  // namespace korvane::host
