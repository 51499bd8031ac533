// The emulated PC's 8 x 8 character set (printable ASCII 32..126), drawn for
// this program. Everything else shows as a blank cell.
#pragma once

#include <cstdint>

namespace korvane::pc {

constexpr int glyph_size = 8;

// True when pixel (column, row) of `c`'s glyph is set; column and row 0..7,
// column 0 at the left, row 0 at the top.
bool glyph_pixel(unsigned char c, int column, int row);

// The eight rows of `c`'s glyph, top first, each as eight bits, bit n for
// column n.
const std::uint8_t* glyph_rows(unsigned char c);

}  // namespace korvane::pc
