// How long the browser host lets the game's idle polls sleep. The game polls
// the keyboard and the mouse in a loop while the player thinks; each poll
// that finds nothing ends in the host's idle(), which sleeps until input
// arrives or this bound passes. Right after input the bound is short, so
// that what the game does on its own (the cursor following the pointer)
// stays prompt; the longer nothing happens, the longer the sleeps, so that
// a waiting game costs next to nothing.
#pragma once

#include <cstdint>

namespace korvane::web {

class IdlePacing {
  public:
    static constexpr int busy_ms = 10;
    static constexpr int resting_ms = 1000;
    static constexpr std::uint64_t busy_for_ms = 1000;

    // Input arrived or the picture changed at `now_ms`.
    void activity(std::uint64_t now_ms) { last_activity_ms_ = now_ms; }

    // The longest sleep for an idle poll at `now_ms`: busy_ms within
    // busy_for_ms of the last activity, then a quarter of the quiet time so
    // far, at most resting_ms.
    int sleep_ms(std::uint64_t now_ms) const;

  private:
    std::uint64_t last_activity_ms_ = 0;
};

}  // namespace korvane::web
