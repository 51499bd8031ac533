// The filled ellipses drawn on the graphics screen, remembered with the
// pixels inside them (a pixel in from the outline, which a neighbour's
// outline may touch), so that they are handed to the host only while the
// screen still shows them as drawn. One drawn inside another's box (a dot in
// a disc) is on top of it: both stay while both are as drawn. Anything else
// drawn over the inside, or the screen cleared, drops an ellipse.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "host/host.h"
#include "machine/framebuffer.h"

namespace korvane::pc {

class EllipseBoard {
  public:
    // About to fill the ellipse at (x, y) with radii rx, ry: notes which of
    // those whose boxes hold its box are as drawn before it is drawn.
    void drawing(const Framebuffer& screen, int x, int y, int rx, int ry);
    // It was filled with `pattern` in `colour` and outlined in `outline`.
    // One filled again over exactly the same box replaces the one there.
    void drawn(const Framebuffer& screen, int x, int y, int rx, int ry, int pattern,
               std::uint8_t colour, std::uint8_t outline);
    // The screen was cleared or changed mode: no ellipse is left.
    void clear();
    // Something may have been drawn in `box`: the ellipses there are
    // checked again when next asked.
    void touched(const ScreenBox& box) { touched_.add(box); }

    // The ellipses `screen` still shows as drawn, in the order they were
    // drawn; the others are forgotten. Valid until the next drawn(),
    // clear(), or intact() after touched(). Only the ellipses that meet a
    // box touched since the last call are looked at again.
    std::span<const host::FilledEllipse> intact(const Framebuffer& screen);

  private:
    struct Ellipse {
        host::FilledEllipse shape;
        int left = 0;  // the box on the screen, clipped; right and bottom exclusive
        int top = 0;
        int right = 0;
        int bottom = 0;
        std::vector<std::pair<int, int>> spans;  // per row of the box, the inside's columns
        std::vector<std::uint8_t> pixels;        // the inside as drawn, row by row
        std::vector<std::size_t> row_starts;     // where each row's pixels start
        ScreenBox inside;                        // the box of the inside's pixels
        bool holds_new = false;                  // as drawn, and holds the one being drawn
    };
    // Whether the inside shows as drawn, as far as it lies in `within`.
    static bool unchanged(const Framebuffer& screen, const Ellipse& ellipse,
                          const ScreenBox& within = ScreenBox::all());
    static void box(const Framebuffer& screen, int x, int y, int rx, int ry, Ellipse& ellipse);
    // Works out the inside's columns on each row, and sizes `pixels` for it.
    static void find_spans(Ellipse& ellipse);
    // Copies the inside as the screen shows it now.
    static void keep_pixels(const Framebuffer& screen, Ellipse& ellipse);

    std::vector<Ellipse> ellipses_;
    std::vector<host::FilledEllipse> shown_;
    TouchedBoxes touched_;  // drawn in since the ellipses were last checked
    bool listed_ = false;   // shown_ lists ellipses_
};

}  // namespace korvane::pc
