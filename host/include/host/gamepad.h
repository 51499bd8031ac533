// A game controller as keys of the PC keyboard, for every host that has
// controllers: the left stick or the D-pad moves the board's cursor in its
// six directions (the keys T, Y, F, H, V and B), A places a circle (G), B
// takes back (<), X passes (P), Y shows the help screen (?) and Start
// continues (Space, a key for every "Hit any key" wait). A host hands over
// a pad's state whenever it changes; each press of a button and each push
// of the stick or the D-pad to a new direction gives one key. Straight up
// is up and right and straight down is down and left, each the other's way
// back.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "host/pc_keys.h"

namespace korvane::host {

enum class PadButton { a, b, x, y, start, up, down, left, right };
constexpr std::size_t pad_buttons = 9;

struct PadState {
    std::array<bool, pad_buttons> held{};  // by PadButton
    // The left stick, -1 to 1 each way; y grows downward.
    double x = 0;
    double y = 0;

    bool& operator[](PadButton b) { return held[static_cast<std::size_t>(b)]; }
    bool operator[](PadButton b) const { return held[static_cast<std::size_t>(b)]; }
};

// The key of the direction (x, y) points in ('h' right, 'b' down and right,
// 'v', 'f', 't', 'y' on round the board), 0 within the stick's dead zone.
char pad_direction(double x, double y);

// One pad's keys.
class PadKeys {
  public:
    // The keys that the change from the last state to `now` gives, in order.
    std::vector<PcKey> update(const PadState& now);

  private:
    PadState last_;
    char direction_ = 0;
};

}  // namespace korvane::host
