// The SDL host's window and the choice of how its picture is drawn.
#include "presenter.h"

#include <algorithm>

#include "renderer_canvas.h"
#include "surface_canvas.h"

namespace korvane::sdl {

using host::Picture;

namespace {

// Beyond this the window would be larger than any display.
constexpr int largest_scale = 16;

WindowSize window_size(int requested) {
    if (requested > 0) {
        const int n = std::min(requested, largest_scale);
        return {base_width * n, base_height * n};
    }
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {base_width, base_height};
    return default_window(usable.w, usable.h);
}

}  // namespace

bool Presenter::open(int scale) {
    if (window_) return true;
    const WindowSize size = window_size(scale);
    window_ = SDL_CreateWindow("KORVANE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, base_width / 2, base_height / 2);
    // A window surface (ours, or the one SDL's software renderer draws on)
    // is to be the window's own pixels: left to itself, SDL would put an
    // OpenGL texture behind it, and load OpenGL for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool named = renderer && *renderer;
    if (!named) canvas_ = SurfaceCanvas::make(window_);
    if (!canvas_) canvas_ = RendererCanvas::make(window_);
    // A renderer that was asked for but cannot be made: the window's pixels.
    if (!canvas_ && named) canvas_ = SurfaceCanvas::make(window_);
    if (!canvas_) {
        close();
        return false;
    }
    return true;
}

void Presenter::close() {
    canvas_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void Presenter::abandon() {
    if (canvas_) canvas_->abandon();
    canvas_.reset();
    window_ = nullptr;
}

void Presenter::drop_textures() {
    if (canvas_) canvas_->drop_textures();
}

void Presenter::show(const Picture& picture, bool whole) {
    if (canvas_) canvas_->show(picture, whole);
}

void Presenter::toggle_fullscreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Rect Presenter::pointer_area() const {
    if (!window_) return {};
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return picture_area(w, h);
}

int Presenter::refresh_rate() const {
    if (!window_) return 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace korvane::sdl
