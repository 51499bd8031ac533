// The page's canvas ("#screen"): its backing store kept at the device's
// pixels, the 4:3 picture area in it, and the emulated screen drawn there
// sharp by whole multiples with only the remaining fraction smoothed.
#pragma once

#include <cstdint>
#include <vector>

#include "host/picture.h"
#include "host/view.h"

namespace korvane::web {

class Canvas {
  public:
    // Takes the canvas's size on the page again (after a resize or a
    // fullscreen switch); true when it changed.
    bool measure();
    // The picture area in CSS pixels of the canvas, where pointer
    // positions are given.
    const host::Rect& pointer_area() const { return css_area_; }
    // Draws `picture` now.
    void draw(const host::Picture& picture);
    // The RGBA bytes of `picture`, as drawn.
    const std::vector<std::uint8_t>& rgba(const host::Picture& picture);

  private:
    int css_w_ = 0;
    int css_h_ = 0;
    int device_w_ = 0;
    int device_h_ = 0;
    host::Rect css_area_;
    host::Rect device_area_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace korvane::web
