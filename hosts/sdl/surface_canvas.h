// The window's picture drawn by the program into the window's own pixels
// (SDL's window surface: shared memory with the X server, no OpenGL), and
// only where the screen changed. On a machine without a graphics card this
// spares the software OpenGL driver's memory and threads, and a cursor
// move costs a few thousand pixels at any window size.
#pragma once

#include <SDL.h>

#include <memory>

#include "canvas.h"
#include "host/picture.h"
#include "scaler.h"

namespace korvane::sdl {

class SurfaceCanvas final : public Canvas {
  public:
    // Nothing when the video driver gives windows no surface of their own.
    // SDL_HINT_FRAMEBUFFER_ACCELERATION must be "0" (the presenter sees to
    // it), or SDL puts an OpenGL texture behind the surface.
    static std::unique_ptr<SurfaceCanvas> make(SDL_Window* window);
    ~SurfaceCanvas() override;
    SurfaceCanvas(const SurfaceCanvas&) = delete;
    SurfaceCanvas& operator=(const SurfaceCanvas&) = delete;

    void show(const host::Picture& picture, bool whole) override;

  private:
    explicit SurfaceCanvas(SDL_Window* window) : window_(window) {}
    // Where to draw for `surface`: its own pixels, or a copy in a layout the
    // scaler writes when the window's is another.
    SDL_Surface* target(SDL_Surface* surface);
    void draw_all(const host::Picture& picture, SDL_Surface* surface);

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;  // the window surface last drawn on
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* shadow_ = nullptr;  // only for windows with other pixels
    Scaler scaler_;
    host::Picture shown_;
    bool has_shown_ = false;
};

}  // namespace korvane::sdl
