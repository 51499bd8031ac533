// How long a real host lets the game sleep after it polled the keyboard or
// the mouse and found nothing (input always wakes it at once): short while
// the player is busy, then a quarter of the quiet time so far, up to a
// bound, so that a game left alone at the board hardly wakes the processor.
#pragma once

#include <algorithm>
#include <cstdint>

namespace korvane::host {

struct IdlePacing {
    std::int64_t busy_us;      // the sleep while the player is busy
    std::int64_t busy_for_us;  // how long after input or a change the player counts as busy
    std::int64_t longest_us;   // the longest sleep once it is quiet
};

// The window and the terminal: each wake costs little, and what the game
// does on its own stays prompt.
inline constexpr IdlePacing native_pacing{
    .busy_us = 10000, .busy_for_us = 1000000, .longest_us = 50000};
// The page: each wake unwinds the game's stack to the browser and back, so
// a quiet page sleeps up to a second.
inline constexpr IdlePacing page_pacing{
    .busy_us = 10000, .busy_for_us = 1000000, .longest_us = 1000000};

// The sleep for an idle poll `quiet_us` after the last input or change (a
// clock behind the change counts as busy).
constexpr std::int64_t idle_sleep_us(const IdlePacing& pacing, std::int64_t quiet_us) {
    if (quiet_us < pacing.busy_for_us) return pacing.busy_us;
    return std::clamp(quiet_us / 4, pacing.busy_us, pacing.longest_us);
}

}  // namespace korvane::host
