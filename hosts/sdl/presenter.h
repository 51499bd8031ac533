// The window and what it shows: the emulated screen enlarged by whole
// multiples with sharp pixels, the remaining fraction smoothed, in a 4:3 area
// with black bars around it. The picture is drawn by the program into the
// window's own pixels, or through the SDL renderer that SDL_RENDER_DRIVER
// names (and through SDL's renderers wherever windows have no pixels of
// their own).
#pragma once

#include <SDL.h>

#include <memory>

#include "canvas.h"
#include "host/picture.h"
#include "view.h"

namespace korvane::sdl {

class Presenter {
  public:
    Presenter() = default;
    ~Presenter() { close(); }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Opens the window "KORVANE" at `scale` times 640 x 480 (0: the default
    // for the desktop). False, with nothing left open, when that fails.
    bool open(int scale);
    void close();
    // Forgets the window without closing it: once the display is lost,
    // closing would only talk to a server that is gone.
    void abandon();
    bool is_open() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }

    // Draws `picture` and shows it; `whole` when the window's content was
    // lost (exposed, resized), not only the changes since the last picture.
    void show(const host::Picture& picture, bool whole);
    void toggle_fullscreen();
    // After a device reset the textures have to be made again.
    void drop_textures();

    // The picture area in window coordinates (where mouse events are).
    Rect pointer_area() const;
    // The display's refresh rate in Hz, 0 when it does not say.
    int refresh_rate() const;

  private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace korvane::sdl
