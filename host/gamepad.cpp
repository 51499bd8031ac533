// A game controller's buttons and directions as keys.
#include "host/gamepad.h"

#include <cmath>
#include <numbers>

namespace korvane::host {

namespace {

// Half way out: a stick at rest never drifts into a move.
constexpr double dead_zone = 0.5;
// A, B, X, Y and Start, in PadButton's order.
constexpr char button_keys[] = {'g', '<', 'p', '?', ' '};
// The six directions from the right, clockwise (y grows downward), each a
// sixth of the circle around its own angle.
constexpr char direction_keys[] = {'h', 'b', 'v', 'f', 't', 'y'};

}  // namespace

char pad_direction(double x, double y) {
    if (x * x + y * y < dead_zone * dead_zone) return 0;
    double degrees = std::atan2(y, x) * 180.0 / std::numbers::pi;
    if (degrees < 0) degrees += 360.0;
    const auto sector = static_cast<std::size_t>((degrees + 30.0) / 60.0) % 6;
    return direction_keys[sector];
}

std::vector<PcKey> PadKeys::update(const PadState& now) {
    std::vector<PcKey> keys;
    for (std::size_t b = 0; b < std::size(button_keys); ++b) {
        if (now.held[b] && !last_.held[b])
            keys.push_back(*typed_key(static_cast<unsigned char>(button_keys[b])));
    }
    // The D-pad, when held, before the stick.
    const double dx = (now[PadButton::right] ? 1 : 0) - (now[PadButton::left] ? 1 : 0);
    const double dy = (now[PadButton::down] ? 1 : 0) - (now[PadButton::up] ? 1 : 0);
    const char direction = dx != 0 || dy != 0 ? pad_direction(dx, dy) : pad_direction(now.x, now.y);
    if (direction != 0 && direction != direction_)
        keys.push_back(*typed_key(static_cast<unsigned char>(direction)));
    direction_ = direction;
    last_ = now;
    return keys;
}

}  // namespace korvane::host
