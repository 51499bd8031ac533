// The text drawn on the graphics screen, remembered with the pixels it left
// in its box, so that it is handed to the host only while the screen still
// shows it as drawn: anything drawn over the box, or the box cleared, drops it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "machine/framebuffer.h"

namespace korvane::pc {

class LabelBoard {
  public:
    // Text just drawn on `screen` with its first character's top-left pixel
    // at (x, y), characters 8 * scale pixels square, in `colour`. Text drawn
    // again over exactly the same box replaces the label there.
    void drawn(const Framebuffer& screen, int x, int y, int scale, std::uint8_t colour,
               std::string_view text);
    // The screen was cleared or changed mode: no label is left.
    void clear();
    // Something may have been drawn in `box`: the labels there are checked
    // again when next asked.
    void touched(const ScreenBox& box) { touched_.add(box); }

    // The labels `screen` still shows as drawn, in the order they were
    // drawn; the others are forgotten. Stays valid until the next drawn(),
    // clear(), or intact() after touched(). Only the labels that meet a box
    // touched since the last call are looked at again.
    std::span<const host::TextLabel> intact(const Framebuffer& screen);

  private:
    struct Label {
        int x = 0;
        int y = 0;
        int scale = 1;
        std::uint8_t colour = 0;
        std::string text;
        int left = 0;  // the box on the screen, clipped; right and bottom exclusive
        int top = 0;
        int right = 0;
        int bottom = 0;
        std::vector<std::uint8_t> pixels;  // the box as drawn
    };
    // Whether the box shows as drawn, as far as it lies in `within`.
    static bool unchanged(const Framebuffer& screen, const Label& label, const ScreenBox& within);

    std::vector<Label> labels_;
    std::vector<host::TextLabel> shown_;
    TouchedBoxes touched_;  // drawn in since the labels were last checked
    bool listed_ = false;   // shown_ lists labels_
};

}  // namespace korvane::pc
