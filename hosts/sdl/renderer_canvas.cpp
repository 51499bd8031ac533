// Drawing the picture through an SDL renderer and its textures.
#include "renderer_canvas.h"

#include <cstdint>

#include "view.h"

namespace korvane::sdl {

using host::Picture;

namespace {

void destroy(SDL_Texture*& texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

}  // namespace

std::unique_ptr<RendererCanvas> RendererCanvas::make(SDL_Window* window) {
    // Targets are asked for first because sharp_target draws into one; after that any renderer
    // will do, and last the software one.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return nullptr;
    return std::unique_ptr<RendererCanvas>(new RendererCanvas(renderer));
}

RendererCanvas::RendererCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
    // A renderer made without the target flag may still have targets, so it is asked. The black
    // frame fills the window until the first show.
    targets_work_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

RendererCanvas::~RendererCanvas() {
    // Textures go first: destroying the renderer frees those it still has, and the pointers kept
    // here would dangle. After abandon all three are null and SDL is not called.
    drop_textures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void RendererCanvas::abandon() {
    stream_ = target_ = nullptr;
    renderer_ = nullptr;
}

void RendererCanvas::drop_textures() {
    destroy(stream_);
    destroy(target_);
    stream_w_ = stream_h_ = target_w_ = target_h_ = 0;
}

// A failed creation leaves the old size beside a null stream_, so the pointer is tested before the
// sizes and the next show tries again.
bool RendererCanvas::make_stream(int width, int height) {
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

SDL_Texture* RendererCanvas::sharp_target(int width, int height) {
    if (!targets_work_) return nullptr;
    if (target_ && target_w_ == width && target_h_ == height) return target_;
    destroy(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width, height);
    if (!target_) return nullptr;  // too large for the renderer: go without
    // Only the second copy, from this target into the picture area, is smoothed; stream_ stays
    // nearest so that the first copy repeats texels exactly.
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    target_w_ = width;
    target_h_ = height;
    return target_;
}

void RendererCanvas::show(const Picture& picture, bool /*whole: always drawn whole*/) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!picture.empty() && make_stream(picture.width, picture.height)) {
        void* memory = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(stream_, nullptr, &memory, &pitch) == 0) {
            // The pitch counts bytes and can exceed width * 4, so rows advance by bytes and only
            // the pixels within a row by words.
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
        // The target has to be released before it can be the source of the second copy. With 320
        // pixels, a multiple of 2 and an area 800 wide, the first copy makes 640 columns and the
        // second stretches them to 800.
        if (sharp && SDL_SetRenderTarget(renderer_, sharp) == 0) {
            SDL_RenderCopy(renderer_, stream_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, sharp, nullptr, &dest);
        } else {
            SDL_SetRenderTarget(renderer_, nullptr);
            // Without a target the single nearest copy gives uneven pixels: 320 over 800 makes
            // columns 2 or 3 wide.
            SDL_RenderCopy(renderer_, stream_, nullptr, &dest);
        }
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace korvane::sdl
