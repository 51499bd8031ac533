// Writing a screen picture as a PNG file (one pixel per framebuffer pixel,
// in the palette's colours).
#pragma once

#include <string>

#include "platform/picture.h"

namespace korvane::platform {

// Writes `picture` to `path`; false (and `error` set) when that fails.
bool write_png(const std::string& path, const Picture& picture, std::string& error);

}  // namespace korvane::platform
