// The window's picture drawn in software: the emulated screen enlarged by
// whole multiples with sharp pixels and only the remaining fraction up to
// the picture area smoothed (bilinear, as a graphics card filters a texture
// drawn larger or smaller), straight into 32-bit window pixels. Any
// rectangle can be drawn on its own, so that a small change of the screen
// costs a small redraw.
#pragma once

#include <cstdint>
#include <vector>

#include "host/picture.h"
#include "view.h"

namespace korvane::sdl {

// Where one pixel of the picture area takes its colour from along one axis:
// `weight` 256ths of the way from source pixel `first` to `second`.
struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
    bool operator==(const Tap&) const = default;
};

// The taps of the `dest` pixels along an axis that shows `source` pixels,
// each enlarged `multiple` times, the result resampled to `dest` pixels with
// sample points at pixel centres and the edges held.
std::vector<Tap> axis_taps(int source, int multiple, int dest);

// How a window pixel holds its colour: three 8-bit channels at these shifts
// of a 32-bit word, `fixed` set in every pixel (an opaque alpha).
struct PixelLayout {
    int red_shift = 16;
    int green_shift = 8;
    int blue_shift = 0;
    std::uint32_t fixed = 0;
};

class Scaler {
  public:
    // A source_w x source_h screen shown in `area` (window coordinates).
    void setup(int source_w, int source_h, const Rect& area);
    const Rect& area() const { return area_; }
    bool fits(int source_w, int source_h, const Rect& area) const;

    // The window rectangle whose pixels draw on the source rectangle
    // `changed`; empty (w or h 0) when none does.
    Rect covering(const Rect& changed) const;

    // Draws window rectangle `rect` (inside the area) of `picture` into
    // `pixels`, a window-sized buffer of `pitch` 32-bit words per row.
    void draw(const host::Picture& picture, const PixelLayout& layout, std::uint32_t* pixels,
              int pitch, const Rect& rect) const;

  private:
    // Neighbouring area columns with the same tap: drawn as one colour.
    struct Run {
        int start = 0;
        int length = 0;
        Tap tap;
    };

    void across(const host::Picture& picture, int row, int x0, int x1,
                std::vector<std::uint32_t>& out) const;

    Rect area_;
    int source_w_ = 0;
    int source_h_ = 0;
    std::vector<Tap> across_;
    std::vector<Run> runs_;  // across_, run by run
    std::vector<Tap> down_;
};

}  // namespace korvane::sdl
