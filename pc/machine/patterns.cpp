// The four fill patterns, drawn as rows of "#" (ink) and "." (paper).
#include "machine/patterns.h"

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

int wrap(int v) {
    return ((v % 8) + 8) % 8;
}

}  // namespace

bool known_pattern(int pattern) {
    return pattern == 0 || pattern == 1 || pattern == 7 || pattern == 11;
}

bool pattern_ink(int pattern, int x, int y) {
    switch (pattern) {
        case 0:
            return false;
        case 7:
            return hatch[wrap(y)][wrap(x)] == '#';
        case 11:
            return close_dots[wrap(y)][wrap(x)] == '#';
        default:
            return true;
    }
}

}  // namespace korvane::pc
