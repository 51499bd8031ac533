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

// Takes Xlib's errors; called before each start of SDL's video. SDL puts
// back the handler it found when its video shuts down, so a handler taken
// first stays in place after that, when answers to requests made while the
// window was open can still arrive.
void catch_display_errors();

// Starts watching the display `window` is shown on. Only X11 is watched;
// under other video drivers nothing changes.
void watch_display(SDL_Window* window);

// Called just before the host destroys the watched window itself: an error
// about it from then on comes from a request still on its way (SDL wakes
// its own wait with a message to the window, on a second connection, as an
// event comes in), not from a loss, and is ignored.
void forget_window();

// What was lost ("the connection to the X display :0"), once it was; empty
// until then.
std::string display_loss();

}  // namespace korvane::sdl
