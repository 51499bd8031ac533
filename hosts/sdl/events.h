// Turns the window's SDL events into the input events the emulated PC takes
// (keys, pointer, buttons, close) and tells the host what else happened to
// the window (fullscreen toggle, picture lost).
#pragma once

#include <SDL.h>

#include <vector>

#include "host/host.h"
#include "view.h"

namespace korvane::sdl {

// What the host itself has to do about an event.
struct WindowChange {
    bool toggle_fullscreen = false;  // Alt+Enter was pressed
    bool redraw = false;             // the window's picture must be drawn again
    bool textures_lost = false;      // the renderer lost its textures
    bool display_changed = false;    // the window moved to another display
};

class EventTranslator {
  public:
    // The pointer selects the cells of `board` (kept by the host, which
    // outlives the translator); none: the linear mapping.
    explicit EventTranslator(const host::BoardCells* board = nullptr) : board_(board) {}

    // `area` is the picture area in window coordinates, where the pointer is
    // mapped from. Appends what the game sees to `out`.
    WindowChange translate(const SDL_Event& event, const Rect& area,
                           std::vector<host::InputEvent>& out);

  private:
    void pointer(int x, int y, const Rect& area, std::vector<host::InputEvent>& out);

    const host::BoardCells* board_;
    DriverPoint last_pointer_{-1, -1};
    bool close_sent_ = false;
};

}  // namespace korvane::sdl
