// Which of SDL's video drivers may open the game's window. Without a display
// SDL would fall back to drivers that draw nowhere (the player would face an
// invisible game); and a Wayland driver without a runtime directory only
// complains on stderr. Pure, so that the choice is checked without SDL.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace korvane::sdl {

struct VideoEnvironment {
    bool wayland_reachable = false;  // a Wayland socket could be found
};

// The drivers to try, in SDL's order, as a comma-separated list for
// SDL_VIDEODRIVER; empty when none can show a window.
std::string display_drivers(const std::vector<std::string>& available,
                            const VideoEnvironment& environment);

// Whether libwayland would find a compositor's socket with these variables
// (any may be null): WAYLAND_SOCKET, or the socket WAYLAND_DISPLAY names
// (default "wayland-0"), absolute or in the runtime directory, where
// `exists` says a path is there.
bool wayland_reachable(const char* wayland_socket, const char* wayland_display,
                       const char* runtime_dir,
                       const std::function<bool(const std::string&)>& exists);

}  // namespace korvane::sdl
