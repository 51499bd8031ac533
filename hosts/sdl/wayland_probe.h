// Whether a Wayland compositor really answers at a socket. SDL's Wayland
// driver trusts whatever listens there: a socket of another kind crashes it,
// a silent one hangs it before any window. The host asks first, the way a
// client starts (the registry, then a round trip), and gives up after a
// time limit.
#pragma once

#include <string>

namespace korvane::sdl {

// How long a compositor may take to answer (a real one takes milliseconds).
constexpr int wayland_answer_ms = 2000;

// True when the compositor at the Unix socket `path` answers a round trip
// with well-formed messages within `timeout_ms`.
bool wayland_answers(const std::string& path, int timeout_ms);

}  // namespace korvane::sdl
