// Writing a screen picture as a PNG file (one pixel per framebuffer pixel,
// in the palette's colours).
#pragma once

#include <string>

#include "host/picture.h"

namespace korvane::recording {

// Writes `picture` to `path`; false (and `error` set) when that fails.
bool write_png(const std::string& path, const host::Picture& picture, std::string& error);

}  // namespace korvane::recording
