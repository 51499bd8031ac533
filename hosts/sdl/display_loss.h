// Losing the display under a running game: the X server gone (killed, or the
// connection cut by the window manager's kill) or the window destroyed from
// outside. Xlib would end the program on the spot with status 1, the status
// of a finished game, from inside whatever call met the loss. Watched, the
// loss is only noted and the call returns; the host then ends the run with
// the fatal status, naming the display.
#pragma once

#include <SDL.h>

#include <string>

namespace korvane::sdl {

// Starts watching the display `window` is shown on. Only X11 is watched;
// under other video drivers nothing changes.
void watch_display(SDL_Window* window);

// What was lost ("the connection to the X display :0"), once it was; empty
// until then.
std::string display_loss();

}  // namespace korvane::sdl
