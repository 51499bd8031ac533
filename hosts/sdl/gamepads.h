// The window's game controllers: opened as SDL finds them (at start and
// when plugged in), closed when unplugged, and their buttons, D-pad and
// left stick turned into the PC's keys by the shared pad mapping
// (host/gamepad.h).
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "host/gamepad.h"
#include "host/host.h"

namespace korvane::sdl {

class Gamepads {
  public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads() { stop(); }

    // Starts SDL's controller support (false when there is none: the game
    // then has keyboard and mouse only); stop closes every controller.
    bool start();
    void stop();

    // Takes a controller event, appending the keys it gives to `out`; false
    // when `event` is not a controller's.
    bool translate(const SDL_Event& event, std::vector<host::InputEvent>& out);

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        host::PadState state;
        host::PadKeys keys;
    };
    void changed(Pad& pad, std::vector<host::InputEvent>& out);

    std::map<SDL_JoystickID, Pad> pads_;
    bool started_ = false;
};

}  // namespace korvane::sdl
