// What changed between the picture in the window and the next one: a few
// rectangles of the emulated screen covering every pixel that differs, so
// that the window redraws only those. Pure, so that it is checked without a
// window.
#pragma once

#include <vector>

#include "host/picture.h"
#include "view.h"

namespace korvane::sdl {

// Rectangles (in screen pixels) covering every pixel in which `after`
// differs from `before`, none when they are the same. Rows that change
// close together go into one rectangle. When the pictures cannot be
// compared (another size or palette) the whole of `after` is one rectangle.
std::vector<Rect> changed_rects(const host::Picture& before, const host::Picture& after);

}  // namespace korvane::sdl
