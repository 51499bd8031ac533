// Drawing on a framebuffer: pattern fills, bars, ellipses and bitmap text,
// all clipped to the framebuffer.
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/framebuffer.h"

namespace korvane::pc {

struct FillStyle {
    int pattern = 1;  // one of the known patterns (0, 1, 7, 11)
    std::uint8_t colour = 15;
};

// Pixels x0..x1 of row y in the fill style (ink in its colour, paper 0).
void fill_span(Framebuffer& fb, int x0, int x1, int y, const FillStyle& fill);

// The rectangle with inclusive corners, filled, no outline.
void fill_rect(Framebuffer& fb, int left, int top, int right, int bottom, const FillStyle& fill);

// The ellipse centred on (x, y) covering exactly x-rx..x+rx and y-ry..y+ry,
// symmetric about both axes: its outline in `outline`, and when `fill` is
// given its interior in that style. Negative radii draw nothing.
void draw_ellipse(Framebuffer& fb, int x, int y, int rx, int ry, std::uint8_t outline,
                  const FillStyle* fill);

// The part of the same outline from `start` to `end` degrees, counter-
// clockwise from the positive x axis; 360 degrees or more is the whole outline.
void draw_arc(Framebuffer& fb, int x, int y, int start, int end, int rx, int ry,
              std::uint8_t outline);

// `text` in the 8 x 8 font with its top-left corner at (left, top), each
// glyph pixel a size x size block in `colour`; the paper is left untouched.
void draw_text(Framebuffer& fb, int left, int top, std::string_view text, int size,
               std::uint8_t colour);

}  // namespace korvane::pc
