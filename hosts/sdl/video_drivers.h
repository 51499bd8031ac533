// Which of SDL's video drivers may open the game's window. Without a display
// SDL would fall back to drivers that draw nowhere (the player would face an
// invisible game); a Wayland driver without a runtime directory only
// complains on stderr, and one pointed at a socket where no compositor
// answers crashes or hangs. Pure, so that the choice is checked without SDL.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace korvane::sdl {

struct VideoEnvironment {
    bool wayland_reachable = false;  // a Wayland compositor answers
};

// The drivers to try, in SDL's order, as a comma-separated list for
// SDL_VIDEODRIVER; empty when none can show a window.
std::string display_drivers(const std::vector<std::string>& available,
                            const VideoEnvironment& environment);

// Whether libwayland would reach a compositor with these variables (any may
// be null): WAYLAND_SOCKET (a connection handed over, taken on trust), or
// the socket WAYLAND_DISPLAY names (default "wayland-0"), absolute or in the
// runtime directory, where `answers` says a compositor answers at a path.
bool wayland_reachable(const char* wayland_socket, const char* wayland_display,
                       const char* runtime_dir,
                       const std::function<bool(const std::string&)>& answers);

}  // namespace korvane::sdl
