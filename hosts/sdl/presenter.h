// The window and what it shows: the emulated screen enlarged by whole
// multiples with sharp pixels, the remaining fraction smoothed, in a 4:3 area
// with black bars around it.
#pragma once

#include <SDL.h>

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

    // Draws `picture` and shows it.
    void show(const host::Picture& picture);
    void toggle_fullscreen();
    // After a device reset the textures have to be made again.
    void drop_textures();

    // The picture area in window coordinates (where mouse events are).
    Rect pointer_area() const;
    // The display's refresh rate in Hz, 0 when it does not say.
    int refresh_rate() const;

  private:
    bool make_stream(int width, int height);
    SDL_Texture* sharp_target(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* stream_ = nullptr;  // the screen, one texel per pixel
    int stream_w_ = 0;
    int stream_h_ = 0;
    SDL_Texture* target_ = nullptr;  // the screen enlarged by whole multiples
    int target_w_ = 0;
    int target_h_ = 0;
    bool targets_work_ = true;
};

}  // namespace korvane::sdl
