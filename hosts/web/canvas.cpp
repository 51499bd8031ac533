// Measuring the page's canvas and drawing the emulated screen on it.
#include "canvas.h"

#include <cmath>

#include "page.h"
#include "rgba.h"

namespace korvane::web {

// Counts a change in either the CSS or the device size, so a new pixel ratio alone returns true.
bool Canvas::measure() {
    double box[3] = {0, 0, 1};  // CSS width, height, device pixels to a CSS pixel
    korvane_js_canvas_box(box);
    const double w = box[0];
    const double h = box[1];
    const double ratio = box[2];
    const int css_w = static_cast<int>(std::lround(w));
    const int css_h = static_cast<int>(std::lround(h));
    // Scaled from the unrounded width: 100.4 CSS pixels at ratio 2.5 give 251, where rounding
    // first would give 250.
    const int device_w = static_cast<int>(std::lround(w * ratio));
    const int device_h = static_cast<int>(std::lround(h * ratio));
    if (css_w == css_w_ && css_h == css_h_ && device_w == device_w_ && device_h == device_h_) {
        return false;
    }
    css_w_ = css_w;
    css_h_ = css_h;
    device_w_ = device_w;
    device_h_ = device_h;
    // Resizing a canvas's backing store clears it, so after true the caller has to draw again, as
    // relayout() does by requesting a frame.
    korvane_js_canvas_resize(device_w_, device_h_);
    css_area_ = host::picture_area(css_w_, css_h_);
    device_area_ = host::picture_area(device_w_, device_h_);
    return true;
}

// The result refers to the buffer draw() also fills, so it holds only until the next call of
// either.
const std::vector<std::uint8_t>& Canvas::rgba(const host::Picture& picture) {
    to_rgba(picture, rgba_);
    return rgba_;
}

void Canvas::draw(const host::Picture& picture) {
    if (picture.empty() || device_area_.w <= 0 || device_area_.h <= 0) return;
    to_rgba(picture, rgba_);
    const host::Multiples m = host::whole_multiples(picture.width, picture.height, device_area_);
    korvane_js_draw(rgba_.data(), picture.width, picture.height, m.x, m.y, device_area_.x,
                    device_area_.y, device_area_.w, device_area_.h);
}

}  // namespace korvane::web
