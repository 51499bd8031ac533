// The choice of SDL video drivers that can show the game's window.
#include "video_drivers.h"

namespace korvane::sdl {

namespace {

// SDL's drivers without a picture: only when the player names them.
bool draws_nowhere(const std::string& name) {
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

bool set(const char* value) {
    return value && *value;
}

}  // namespace

std::string display_drivers(const std::vector<std::string>& available,
                            const VideoEnvironment& environment) {
    std::string list;
    for (const std::string& name : available) {
        if (draws_nowhere(name)) continue;
        if (name == "wayland" && !environment.wayland_reachable) continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

bool wayland_reachable(const char* wayland_socket, const char* wayland_display,
                       const char* runtime_dir,
                       const std::function<bool(const std::string&)>& answers) {
    if (set(wayland_socket)) return true;
    const std::string display = set(wayland_display) ? wayland_display : "wayland-0";
    if (display[0] == '/') return answers(display);
    return set(runtime_dir) && answers(std::string(runtime_dir) + "/" + display);
}

}  // namespace korvane::sdl
