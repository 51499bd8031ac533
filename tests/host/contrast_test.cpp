// The contrast look of the board the game draws, on every adapter: at each
// cell's centre the colour of whoever holds it, far apart in WCAG contrast
// from the others and from an empty cell, also as the three common
// colour-vision deficiencies see them; the cursor its own; the panels' bars
// in their side's colour; text and outlines white; the screen the game drew
// untouched.
#include "host/contrast.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/picture.h"
#include "machine/machine.h"
#include "record/png.h"
#include "rules/move.h"
#include "screen/cursor.h"
#include "tests/screen/fixture.h"
#include "tools/colour_vision.h"

namespace korvane::host {
namespace {

using pc::Adapter;
using testing::DrawnBoard;

std::uint32_t colour_at(const Screen& s, int x, int y) {
    return s.palette[s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) +
                              static_cast<std::size_t>(x)]];
}

// KORVANE_LOOK_DIR=DIR writes the look of each adapter's board there, to be looked at.
void show(const Screen& look, const char* adapter) {
    const char* dir = std::getenv("KORVANE_LOOK_DIR");
    if (!dir) return;
    std::string error;
    recording::write_png(std::string(dir) + "/contrast-" + adapter + ".png", Picture::of(look),
                         error);
}

TEST(ContrastLook, EachCellsCentreShowsItsHolderFarFromTheOthers) {
    for (Adapter adapter : {Adapter::vga, Adapter::ega, Adapter::herc}) {
        SCOPED_TRACE(pc::adapter_name(adapter));
        DrawnBoard b(adapter);
        // A placement, so that the cursor stands on a taken cell; then it
        // moves on to an empty one.
        circarray old{};
        movecursor2(&b.board, 8);
        ASSERT_EQ(playermove(&b.board, &old), 1);
        movecursor(&b.board, 0);
        const Screen screen = pc::current_screen();
        const std::vector<std::uint8_t> before(screen.pixels,
                                               screen.pixels + screen.width * screen.height);
        ContrastLook look;
        ASSERT_TRUE(look.keep(screen));
        EXPECT_FALSE(look.keep(screen));  // the same screen again
        const Screen& shown = look.looked();
        show(shown, pc::adapter_name(adapter));
        EXPECT_EQ(std::vector<std::uint8_t>(screen.pixels, screen.pixels + before.size()), before);

        for (int i = 1; i <= b.board.ncircs; ++i) {
            const onecirc& c = b.board.xy[i];
            const std::uint32_t expected = i == b.board.icirc   ? ContrastLook::cursor
                                           : c.f == b.board.pf1 ? ContrastLook::yours
                                           : c.f == b.board.pf2 ? ContrastLook::computers
                                                                : 0x000000u;
            EXPECT_EQ(colour_at(shown, c.x, c.y), expected) << "cell " << i;
            // Inside the outline, a black ring; the outline white.
            EXPECT_EQ(colour_at(shown, c.x + b.board.r - 2, c.y), 0u) << "cell " << i;
            EXPECT_EQ(colour_at(shown, c.x + b.board.r, c.y), 0xFFFFFFu) << "cell " << i;
        }
        // The panels' bars, solid, left the player's, right the computer's
        // (each centred twelve score-sizes in from its edge).
        const int size = (screen.height - 1) / 6 / 24;
        for (int dx = -9; dx <= 9; ++dx) {
            EXPECT_EQ(colour_at(shown, 12 * size + dx, 10), ContrastLook::yours) << dx;
            EXPECT_EQ(colour_at(shown, screen.width - 1 - 12 * size + dx, 10),
                      ContrastLook::computers)
                << dx;
        }
        // The text stays white on black: the score's pixels are white or black.
        for (const TextLabel& l : screen.labels) {
            for (int x = l.x; x < l.x + 8 * l.scale * static_cast<int>(l.text.size()); ++x) {
                const std::uint32_t c = colour_at(shown, x, l.y + 4 * l.scale);
                EXPECT_TRUE(c == 0xFFFFFFu || c == 0u) << l.text << " at " << x;
            }
        }
    }
}

// The look's three colours of a cell and what tells them apart: at least
// 3:1 in WCAG contrast for each pair (the line the look is held to), seen
// as they are and as protanopia, deuteranopia and tritanopia see them.
TEST(ContrastLook, ItsColoursAreAtLeastThreeToOneApartForEveryColourVision) {
    const std::uint32_t colours[] = {ContrastLook::yours, ContrastLook::computers, 0x000000};
    for (const colour_vision::Deficiency d : colour_vision::all) {
        SCOPED_TRACE(colour_vision::name(d));
        for (std::uint32_t a : colours) {
            for (std::uint32_t b : colours) {
                if (a == b) continue;
                EXPECT_GE(colour_vision::contrast_ratio(colour_vision::seen(a, d),
                                                        colour_vision::seen(b, d)),
                          3.0)
                    << std::hex << a << " and " << b;
            }
        }
    }
}

TEST(ContrastLook, ATextPageShowsAsItIs) {
    korvane::testing::EmulatedPc::Options o;
    o.graphics = false;
    korvane::testing::EmulatedPc pc(o);
    const Screen screen = pc::current_screen();
    ContrastLook look;
    look.keep(screen);
    const Screen& shown = look.looked();
    ASSERT_NE(shown.text, nullptr);
    EXPECT_EQ(std::string(shown.text, 80 * 25), std::string(screen.text, 80 * 25));
    EXPECT_EQ(colour_at(shown, 0, 0), colour_at(screen, 0, 0));
}

}  // namespace
}  // namespace korvane::host
