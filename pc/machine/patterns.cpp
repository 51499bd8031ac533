// The four fill patterns, drawn as rows of "#" (ink) and "." (paper).
#include "machine/patterns.h"

#include <array>
#include <cstddef>

namespace korvane::pc {
namespace {

// clang-format off
const char* const hatch[8] = {
    "#.....#.",
    ".#...#..",
    "..#.#...",
    "...#....",
    "..#.#...",
    ".#...#..",
    "#.....#.",
    ".......#",
};
// clang-format on

// clang-format off
const char* const close_dots[8] = {
    "#.#.#.#.",
    "........",
    "#.#.#.#.",
    "........",
    "#.#.#.#.",
    "........",
    "#.#.#.#.",
    "........",
};
// clang-format on

std::size_t wrap(int v) {
    return static_cast<std::size_t>(((v % 8) + 8) % 8);
}

}  // namespace

bool known_pattern(int pattern) {
    return pattern == 0 || pattern == 1 || pattern == 7 || pattern == 11;
}

std::uint8_t pattern_row(int pattern, int y) {
    // Both drawn patterns' rows, worked out once from their pictures.
    static const auto rows = [] {
        std::array<std::array<std::uint8_t, 8>, 2> r{};
        for (std::size_t row = 0; row < 8; ++row) {
            for (std::size_t x = 0; x < 8; ++x) {
                const auto bit = static_cast<std::uint8_t>(1u << x);
                if (hatch[row][x] == '#') r[0][row] |= bit;
                if (close_dots[row][x] == '#') r[1][row] |= bit;
            }
        }
        return r;
    }();
    switch (pattern) {
        case 0:
            return 0;
        case 7:
            return rows[0][wrap(y)];
        case 11:
            return rows[1][wrap(y)];
        default:
            return 0xFF;
    }
}

bool pattern_ink(int pattern, int x, int y) {
    return (pattern_row(pattern, y) >> wrap(x) & 1) != 0;
}

}  // namespace korvane::pc
