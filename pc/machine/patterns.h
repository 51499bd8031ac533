// The fill patterns: 8 x 8 cells of ink and paper, repeated from the screen
// origin, so pixel (x, y) of any filled area takes the pattern's cell
// (x mod 8, y mod 8). Ink takes the fill colour, paper the background 0.
#pragma once

#include <cstdint>

namespace korvane::pc {

// True when the pattern is one the library knows: 0 empty, 1 solid, 7 hatch,
// 11 close dots.
bool known_pattern(int pattern);

// True when pixel (x, y) of an area filled with `pattern` is ink.
bool pattern_ink(int pattern, int x, int y);

// Row y of the pattern's cell as eight bits, bit n for column x mod 8 == n.
std::uint8_t pattern_row(int pattern, int y);

}  // namespace korvane::pc
