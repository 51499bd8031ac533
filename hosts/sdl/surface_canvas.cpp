// Drawing the picture into the window's surface, by changed rectangles.
#include "surface_canvas.h"

#include <vector>

#include "changes.h"

namespace korvane::sdl {

using host::Picture;

namespace {

// Beyond this many changed rectangles, or this share of the screen (in
// percent), the whole picture is drawn in one go.
constexpr std::size_t most_rects = 24;
constexpr long most_percent = 60;

// The scaler writes 32-bit pixels with 8-bit channels.
bool writable(const SDL_PixelFormat* f) {
    // A loss of 0 means the channel keeps all its 8 bits; a 16-bit 5-6-5 surface fails here and is
    // drawn through shadow_ instead. The order of the channels does not matter, since layout_of
    // passes their shifts on.
    return f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
}

PixelLayout layout_of(const SDL_PixelFormat* f) {
    return {f->Rshift, f->Gshift, f->Bshift, f->Amask};
}

SDL_Rect sdl_rect(const Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

std::unique_ptr<SurfaceCanvas> SurfaceCanvas::make(SDL_Window* window) {
    if (!SDL_GetWindowSurface(window)) return nullptr;
    return std::unique_ptr<SurfaceCanvas>(new SurfaceCanvas(window));
}

SurfaceCanvas::~SurfaceCanvas() {
    // Only the shadow is ours to free; the window's surface belongs to SDL and goes with the
    // window.
    if (shadow_) SDL_FreeSurface(shadow_);
}

SDL_Surface* SurfaceCanvas::target(SDL_Surface* surface) {
    if (writable(surface->format)) return surface;
    // The shadow has to match the window's surface in size, because rectangles are copied between
    // them at the same coordinates. If it cannot be made, show() returns before noting the new
    // surface, and the next call tries again.
    if (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h) {
        if (shadow_) SDL_FreeSurface(shadow_);
        shadow_ =
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    }
    return shadow_;
}

void SurfaceCanvas::draw_all(const Picture& picture, SDL_Surface* surface) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    if (picture.empty()) {
        SDL_FillRect(surface, nullptr, black);
        return;
    }
    // The bars around the area; the area itself is all drawn over.
    const Rect& a = scaler_.area();
    // Top and bottom span the full width, the sides only the area's height, so no two bars
    // overlap. A 640x480 area at x = 80 in an 800x480 surface leaves two bars 80 wide and two of
    // height 0, which are skipped.
    const SDL_Rect bars[] = {{0, 0, surface->w, a.y},
                             {0, a.y + a.h, surface->w, surface->h - a.y - a.h},
                             {0, a.y, a.x, a.h},
                             {a.x + a.w, a.y, surface->w - a.x - a.w, a.h}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // SDL gives the pitch in bytes and the scaler counts in 32-bit pixels, hence the division by
    // 4.
    scaler_.draw(picture, layout_of(surface->format), static_cast<std::uint32_t*>(surface->pixels),
                 surface->pitch / 4, scaler_.area());
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void SurfaceCanvas::show(const Picture& picture, bool whole) {
    // Asked for at each call, since a resize makes SDL replace the surface and the old pointer
    // must not be used again.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    SDL_Surface* canvas = target(surface);
    if (!canvas) return;
    // A new surface (the window was resized) holds nothing yet.
    bool fresh = surface != surface_ || surface->w != width_ || surface->h != height_;
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
    Rect area = picture_area(surface->w, surface->h);
    // A picture of another size needs a new setup even in an unchanged window. This comes before
    // any drawing, as draw_all() takes its area from the scaler.
    if (!scaler_.fits(picture.width, picture.height, area)) {
        scaler_.setup(picture.width, picture.height, area);
        fresh = true;
    }

    std::vector<Rect> changed;
    if (!fresh && has_shown_) changed = changed_rects(shown_, picture);
    long changed_pixels = 0;
    for (const Rect& r : changed) changed_pixels += long{r.w} * r.h;
    const long all_pixels = long{picture.width} * picture.height;
    // For a 640x400 picture the limit is 153600 of 256000 pixels; one more and all is redrawn.
    bool redraw = fresh || !has_shown_ || changed.size() > most_rects ||
                  changed_pixels * 100 > all_pixels * most_percent;

    std::vector<SDL_Rect> shown_rects;
    if (redraw) {
        draw_all(picture, canvas);
    } else if (!changed.empty()) {
        // Returning here leaves shown_ as it was, so the next call finds the same changes again.
        if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) return;
        for (const Rect& c : changed) {
            Rect r = scaler_.covering(c);
            if (r.w <= 0 || r.h <= 0) continue;
            scaler_.draw(picture, layout_of(canvas->format),
                         static_cast<std::uint32_t*>(canvas->pixels), canvas->pitch / 4, r);
            shown_rects.push_back(sdl_rect(r));
        }
        if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
    }
    if (canvas != surface) {
        if (redraw || whole) {
            SDL_BlitSurface(canvas, nullptr, surface, nullptr);
        } else {
            // Each rectangle is a copy because SDL writes the clipped result back into the
            // destination; shown_rects is still needed below.
            for (SDL_Rect r : shown_rects) SDL_BlitSurface(canvas, &r, surface, &r);
        }
    }

    if (redraw || whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (!shown_rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, shown_rects.data(),
                                     static_cast<int>(shown_rects.size()));
    }
    shown_ = picture;
    has_shown_ = true;
}

}  // namespace korvane::sdl
