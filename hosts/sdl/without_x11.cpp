// The window host where there is no X11 and no Wayland (Windows): no X
// display to watch for its loss, no compositor to ask.
#include "display_loss.h"
#include "wayland_probe.h"

namespace korvane::sdl {

void catch_display_errors() {}
void watch_display(SDL_Window*) {}
void forget_window() {}
std::string display_loss() {
    return {};
}

bool wayland_answers(const std::string&, int) {
    return false;
}

}  // namespace korvane::sdl
