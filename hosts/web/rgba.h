// The emulated screen as the RGBA bytes a browser canvas takes: four bytes a
// pixel, row by row, every pixel opaque, the same colours the headless host
// writes into its screenshots.
#pragma once

#include <cstdint>
#include <vector>

#include "host/picture.h"

namespace korvane::web {

// Fills `out` with width * height * 4 bytes of `picture`.
void to_rgba(const host::Picture& picture, std::vector<std::uint8_t>& out);

}  // namespace korvane::web
