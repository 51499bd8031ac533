// The window's picture through one of SDL's renderers (OpenGL, or another
// that SDL_RENDER_DRIVER names): the screen uploaded as a texture, enlarged
// by whole multiples into a sharp target texture and that drawn smoothed
// into the picture area. The whole picture is drawn for every change.
#pragma once

#include <SDL.h>

#include <memory>

#include "canvas.h"
#include "host/picture.h"

namespace korvane::sdl {

class RendererCanvas final : public Canvas {
  public:
    // Nothing when no renderer can be made for the window.
    static std::unique_ptr<RendererCanvas> make(SDL_Window* window);
    ~RendererCanvas() override;
    RendererCanvas(const RendererCanvas&) = delete;
    RendererCanvas& operator=(const RendererCanvas&) = delete;

    void show(const host::Picture& picture, bool whole) override;
    void drop_textures() override;
    void abandon() override;

  private:
    explicit RendererCanvas(SDL_Renderer* renderer);
    bool make_stream(int width, int height);
    SDL_Texture* sharp_target(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* stream_ = nullptr;  // the screen, one texel per pixel
    int stream_w_ = 0;
    int stream_h_ = 0;
    SDL_Texture* target_ = nullptr;  // the screen enlarged by whole multiples
    int target_w_ = 0;
    int target_h_ = 0;
    bool targets_work_ = true;
};

}  // namespace korvane::sdl
