// The contrast look, which a host may show instead of the screen as the PC
// drew it (--contrast, the page's "Contrast" switch): the player's circles
// solid yellow and the computer's solid blue, each ringed in black inside
// its white outline, an empty cell black, the cursor's dot magenta on an
// empty cell (black on a taken one, as drawn), the side panels' pattern bars
// in their side's colour, text and outlines white. The colours are at least
// 4:1 apart from each other and from black in WCAG contrast, also as the
// three common colour-vision deficiencies see them.
//
// It is made from what the PC tells of the screen (the filled ellipses it
// still shows and its text), as a look of the PC's palette and fill
// patterns: the screen the game drew, and so every recording and trace,
// stay as they are. A text page shows as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

namespace korvane::host {

class ContrastLook {
  public:
    static constexpr std::uint32_t yours = 0xFFFF55;
    static constexpr std::uint32_t computers = 0x0077BB;
    static constexpr std::uint32_t cursor = 0xFF55FF;

    // Keeps a copy of `screen`; false when it shows exactly what is kept.
    bool keep(const Screen& screen);
    // The screen kept, as drawn and in the look; valid until the next keep.
    Screen drawn() const;
    const Screen& looked();

  private:
    struct Label {
        TextLabel label;
        std::string text;
    };
    void make_look();

    // The screen kept.
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::array<std::uint32_t, 16> palette_{};
    std::string text_;
    bool on_text_page_ = false;
    std::vector<Label> labels_;
    std::vector<TextLabel> label_views_;
    std::vector<FilledEllipse> ellipses_;
    // The look.
    bool looked_ = false;
    std::vector<std::uint8_t> look_pixels_;
    std::array<std::uint32_t, 16> look_palette_{};
    std::vector<FilledEllipse> look_ellipses_;
    std::vector<std::uint8_t> covered_;  // per pixel: inside some ellipse's box
    Screen look_;
};

}  // namespace korvane::host
