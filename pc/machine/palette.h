// The colours the emulated adapters show, as 0xRRGGBB.
#pragma once

#include <cstdint>

namespace korvane::pc {

// The 16 colours of EGA and VGA (0 black, 1 blue, ..., 7 light grey, 15 white).
extern const std::uint32_t colour_palette[16];
// Hercules monochrome: 0 black, 1 lit (every further entry lit too).
extern const std::uint32_t mono_palette[16];

}  // namespace korvane::pc
