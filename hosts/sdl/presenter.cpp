// Window, renderer and textures of the SDL host.
#include "presenter.h"

#include <algorithm>
#include <cstdint>

namespace korvane::sdl {

using host::Picture;

namespace {

// Beyond this the window would be larger than any display.
constexpr int largest_scale = 16;

int window_scale(int requested) {
    if (requested > 0) return std::min(requested, largest_scale);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return default_scale(usable.w, usable.h);
}

void destroy(SDL_Texture*& texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

}  // namespace

bool Presenter::open(int scale) {
    if (window_) return true;
    int n = window_scale(scale);
    window_ = SDL_CreateWindow("KORVANE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               base_width * n, base_height * n, SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, base_width / 2, base_height / 2);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        close();
        return false;
    }
    targets_work_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

void Presenter::close() {
    drop_textures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void Presenter::abandon() {
    stream_ = target_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void Presenter::drop_textures() {
    destroy(stream_);
    destroy(target_);
    stream_w_ = stream_h_ = target_w_ = target_h_ = 0;
}

bool Presenter::make_stream(int width, int height) {
    if (stream_ && stream_w_ == width && stream_h_ == height) return true;
    destroy(stream_);
    stream_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    if (!stream_) return false;
    SDL_SetTextureScaleMode(stream_, SDL_ScaleModeNearest);
    stream_w_ = width;
    stream_h_ = height;
    return true;
}

SDL_Texture* Presenter::sharp_target(int width, int height) {
    if (!targets_work_) return nullptr;
    if (target_ && target_w_ == width && target_h_ == height) return target_;
    destroy(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width, height);
    if (!target_) return nullptr;  // too large for the renderer: go without
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    target_w_ = width;
    target_h_ = height;
    return target_;
}

void Presenter::show(const Picture& picture) {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!picture.empty() && make_stream(picture.width, picture.height)) {
        void* memory = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(stream_, nullptr, &memory, &pitch) == 0) {
            auto* row = static_cast<std::uint8_t*>(memory);
            const std::uint8_t* source = picture.pixels.data();
            for (int y = 0; y < picture.height; ++y, row += pitch) {
                auto* out = reinterpret_cast<std::uint32_t*>(row);
                for (int x = 0; x < picture.width; ++x) {
                    out[x] = 0xff000000u | picture.palette[*source++ & 0x0f];
                }
            }
            SDL_UnlockTexture(stream_);
        }

        int out_w = 0;
        int out_h = 0;
        SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
        Rect area = picture_area(out_w, out_h);
        SDL_Rect dest{area.x, area.y, area.w, area.h};
        Multiples m = whole_multiples(picture.width, picture.height, area);
        SDL_Texture* sharp = sharp_target(picture.width * m.x, picture.height * m.y);
        if (sharp && SDL_SetRenderTarget(renderer_, sharp) == 0) {
            SDL_RenderCopy(renderer_, stream_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, sharp, nullptr, &dest);
        } else {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, stream_, nullptr, &dest);
        }
    }
    SDL_RenderPresent(renderer_);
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
