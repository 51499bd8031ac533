// How long a real host lets the game sleep after it polled the keyboard or
// the mouse and found nothing (input always wakes it at once): short while
// the player is busy, longer once nothing has happened for a while, so that
// a game left alone at the board hardly wakes the processor. The window and
// the terminal hosts pace their idle polls by it.
#pragma once

#include <cstdint>

namespace korvane::host {

constexpr std::int64_t idle_us = 10000;
constexpr std::int64_t resting_idle_us = 50000;
constexpr std::int64_t resting_after_us = 1000000;

// The sleep for an idle poll, `quiet_us` after the last input or change.
constexpr std::int64_t idle_sleep_us(std::int64_t quiet_us) {
    return quiet_us >= resting_after_us ? resting_idle_us : idle_us;
}

}  // namespace korvane::host
