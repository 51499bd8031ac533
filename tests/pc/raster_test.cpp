// The rasterizer as the game sees it through the graphics calls: ellipse
// extent and symmetry, bar corners, pattern anchoring, opaque fills and
// justified, magnified text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "machine/font.h"
#include "machine/patterns.h"
#include "machine/raster.h"
#include "pc/graphics.h"
#include "tests/pc/screen_probe.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using testing::Box;
using testing::clear_screen;
using testing::drawn_box;
using testing::EmulatedPc;
using testing::whole_screen;

// Shapes, patterns and text are drawn through the graphics calls, then the framebuffer is read
// back and compared with geometry or with a simple per-pixel model. Ellipses are checked over a
// shared table of radii for extent, symmetry and an outline that matches the filled rim. Pattern
// tests take the cells of a fully filled screen, or the pattern function itself, as the reference
// for smaller fills. Text tests work out the expected ink from the font. Backgrounds are chosen to
// differ from both ink and paper wherever an unwritten pixel could otherwise pass as a drawn one.
struct Radii {
    int rx, ry;
};
// Includes the degenerate shapes: a single point, a vertical line, a horizontal line, and very
// tall or flat ellipses.
const Radii radii[] = {{0, 0},   {0, 6},   {9, 0},  {1, 1}, {2, 5},
                       {20, 13}, {31, 31}, {4, 40}, {57, 9}};

TEST(Ellipse, FilledEllipseCoversExactlyItsRadiiAndIsSymmetric) {
    EmulatedPc pc;
    const int x = 200, y = 150;
    for (const Radii& r : radii) {
        SCOPED_TRACE(::testing::Message() << "rx " << r.rx << " ry " << r.ry);
        clear_screen();
        setfillstyle(SOLID_FILL, 1);
        fillellipse(x, y, r.rx, r.ry);
        // Both ends count, so radii 0 and 6 give a column 13 pixels high, from y 144 to 156.
        EXPECT_EQ(drawn_box(), (Box{x - r.rx, y - r.ry, x + r.rx, y + r.ry}));
        // One quadrant, axes included, is compared with its three mirror images.
        for (int dy = 0; dy <= r.ry; ++dy) {
            for (int dx = 0; dx <= r.rx; ++dx) {
                const int p = pc.pixel(x + dx, y + dy);
                ASSERT_EQ(pc.pixel(x - dx, y + dy), p) << dx << "," << dy;
                ASSERT_EQ(pc.pixel(x + dx, y - dy), p) << dx << "," << dy;
                ASSERT_EQ(pc.pixel(x - dx, y - dy), p) << dx << "," << dy;
            }
        }
        // Every row and column of the extent is reached: no gaps at the ends.
        for (int dy = -r.ry; dy <= r.ry; ++dy) EXPECT_NE(pc.pixel(x, y + dy), 0) << dy;
        // Rim (15) and fill (1) are both nonzero, so either counts as reached.
        for (int dx = -r.rx; dx <= r.rx; ++dx) EXPECT_NE(pc.pixel(x + dx, y), 0) << dx;
    }
}

TEST(Ellipse, OutlineIsTheFilledEllipsesRimInTheDrawingColour) {
    EmulatedPc pc;
    const int x = 300, y = 200;
    for (const Radii& r : radii) {
        SCOPED_TRACE(::testing::Message() << "rx " << r.rx << " ry " << r.ry);
        clear_screen();
        ellipse(x, y, 0, 360, r.rx, r.ry);
        // Kept before the screen is cleared, to be compared with the filled ellipse drawn at the
        // same place.
        const std::vector<std::uint8_t> outline = whole_screen();
        EXPECT_EQ(drawn_box(), (Box{x - r.rx, y - r.ry, x + r.rx, y + r.ry}));
        // With a radius of 0 the outline is a line through the centre, so the hollow check is left
        // to the larger shapes.
        if (r.rx >= 2 && r.ry >= 2) {
            EXPECT_EQ(pc.pixel(x, y), 0);  // hollow
        }

        clear_screen();
        // A fill colour other than the white outline lets the rim be told from the inside.
        setfillstyle(SOLID_FILL, 1);
        fillellipse(x, y, r.rx, r.ry);
        const std::vector<std::uint8_t> filled = whole_screen();
        for (std::size_t i = 0; i < filled.size(); ++i) {
            // The rim of the filled ellipse is the outline, in white; inside it
            // the fill colour; nothing else.
            ASSERT_EQ(filled[i] == 15, outline[i] == 15) << i;
            ASSERT_TRUE(filled[i] == 0 || filled[i] == 1 || filled[i] == 15) << i;
        }
    }
}

TEST(Ellipse, EmptyFillClearsTheInsideAndKeepsTheOutline) {
    EmulatedPc pc;
    setfillstyle(SOLID_FILL, 1);
    // On a background of 1, a cleared pixel (0), the outline (15) and an untouched pixel (1) can
    // all be told apart.
    bar(0, 0, 639, 479);
    setfillstyle(EMPTY_FILL, 0);
    fillellipse(100, 100, 30, 20);
    EXPECT_EQ(pc.pixel(100, 100), 0);
    EXPECT_EQ(pc.pixel(85, 95), 0);
    // The rim's extremes lie exactly one radius from the centre: 100 - 30 = 70 across and 100 - 20
    // = 80 up.
    EXPECT_EQ(pc.pixel(70, 100), 15);
    EXPECT_EQ(pc.pixel(100, 80), 15);
    EXPECT_EQ(pc.pixel(69, 100), 1);  // outside untouched
    EXPECT_EQ(pc.pixel(100, 121), 1);
}

TEST(Ellipse, ClippedAtTheScreenEdges) {
    EmulatedPc pc;
    setfillstyle(SOLID_FILL, 1);
    // Centred on a corner, only a quarter of the ellipse is on the screen. Its rim must still be
    // at the full radius, at x 40 here and at 639 - 40 = 599 for the other.
    fillellipse(0, 0, 40, 30);
    fillellipse(639, 479, 40, 30);
    EXPECT_EQ(pc.pixel(0, 0), 1);
    EXPECT_EQ(pc.pixel(40, 0), 15);
    EXPECT_EQ(pc.pixel(639, 479), 1);
    EXPECT_EQ(pc.pixel(599, 479), 15);
}

TEST(Bar, CornersInclusiveAndNoOutline) {
    EmulatedPc pc;
    setfillstyle(SOLID_FILL, 1);
    bar(10, 20, 13, 22);
    EXPECT_EQ(drawn_box(), (Box{10, 20, 13, 22}));
    for (int y = 20; y <= 22; ++y) {
        for (int x = 10; x <= 13; ++x) EXPECT_EQ(pc.pixel(x, y), 1) << x << "," << y;
    }
    clear_screen();
    setfillstyle(SOLID_FILL, 1);
    // Equal corners still draw one pixel, since both ends are included.
    bar(5, 5, 5, 5);
    EXPECT_EQ(drawn_box(), (Box{5, 5, 5, 5}));
    clear_screen();
    setfillstyle(SOLID_FILL, 1);
    // Clipping must cut the bar, not shift it: it still ends at 3,2 and leaves 4,2 untouched.
    bar(-20, -20, 3, 2);
    bar(630, 470, 700, 500);
    EXPECT_EQ(pc.pixel(0, 0), 1);
    EXPECT_EQ(pc.pixel(3, 2), 1);
    EXPECT_EQ(pc.pixel(4, 2), 0);
    EXPECT_EQ(pc.pixel(639, 479), 1);
}

TEST(Patterns, AnchoredAtTheOriginAndOpaque) {
    EmulatedPc pc;
    for (int pattern : {HATCH_FILL, CLOSE_DOT_FILL}) {
        SCOPED_TRACE(::testing::Message() << "pattern " << pattern);
        setfillstyle(pattern, 1);
        bar(0, 0, 639, 479);
        // The reference for the smaller fills below, which must show the same cells at the same
        // screen positions.
        const std::vector<std::uint8_t> everywhere = whole_screen();
        int ink = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int p = pc.pixel(x, y);
                EXPECT_TRUE(p == 0 || p == 1);
                // Adds up to the number of inked pixels in the tile, as p is 0 or 1.
                ink += p;
                // Repeats every 8 pixels both ways.
                EXPECT_EQ(pc.pixel(x + 8 * 37, y + 8 * 11), p);
            }
        }
        EXPECT_GT(ink, 0);
        // Between 1 and 63 inked pixels means the tile is neither empty nor solid.
        EXPECT_LT(ink, 64);

        // Over white, an area filled anywhere takes the same cells of the
        // pattern: the paper overwrites the white too.
        setfillstyle(SOLID_FILL, 15);
        bar(0, 0, 639, 479);
        setfillstyle(pattern, 1);
        // The corner is deliberately off the 8-pixel grid (13 % 8 is 5, 7 % 8 is 7), so a pattern
        // that started at the bar's own corner would not match.
        bar(13, 7, 42, 30);
        fillellipse(200, 101, 25, 17);
        for (int y = 7; y <= 30; ++y) {
            for (int x = 13; x <= 42; ++x) {
                ASSERT_EQ(pc.pixel(x, y), everywhere[static_cast<std::size_t>(y) * 640 + x]);
            }
        }
        // This window stays inside the ellipse and clear of its white rim: at its corners (10/25)²
        // + (11/17)² is about 0.58, below 1.
        for (int y = 90; y <= 112; ++y) {
            for (int x = 190; x <= 210; ++x) {
                ASSERT_EQ(pc.pixel(x, y), everywhere[static_cast<std::size_t>(y) * 640 + x]);
            }
        }
    }
}

// Spans are filled a row at a time, not pixel by pixel: every pixel still
// takes its own cell of the pattern, wherever the span starts and ends,
// whichever way round its ends are given, clipped at either edge.
TEST(Patterns, SpansMatchThePatternPixelByPixel) {
    struct Span {
        int x0, x1, y;
    };
    // Covers ends given in reverse (21 to 6), spans that run off the left, the right or both
    // edges, spans within one tile or across several, and rows -1 and 480, which must draw
    // nothing.
    const Span spans[] = {{0, 639, 0},   {3, 3, 5},     {5, 20, 7},     {21, 6, 9},
                          {-13, 10, 2},  {630, 700, 3}, {-5, 645, 478}, {7, 15, 11},
                          {100, 107, 4}, {9, 9, -1},    {9, 9, 480}};
    pc::Framebuffer fb;
    fb.resize(640, 480);
    for (int pattern : {EMPTY_FILL, SOLID_FILL, HATCH_FILL, CLOSE_DOT_FILL}) {
        for (const Span& s : spans) {
            SCOPED_TRACE(::testing::Message() << "pattern " << pattern << " span " << s.x0 << ".."
                                              << s.x1 << " row " << s.y);
            // Background 5, ink 3 and paper 0 all differ, so a pixel that was missed or wrongly
            // touched shows up.
            fb.clear(5);
            pc::fill_span(fb, s.x0, s.x1, s.y, pc::FillStyle{pattern, 3});
            for (int y = 0; y < fb.height; ++y) {
                for (int x = 0; x < fb.width; ++x) {
                    // The ends are sorted here because a span may be given either way round. For a
                    // row off the screen this is false everywhere, so the whole buffer must still
                    // be 5.
                    const bool in =
                        y == s.y && x >= std::min(s.x0, s.x1) && x <= std::max(s.x0, s.x1);
                    const int want = !in ? 5 : pc::pattern_ink(pattern, x, y) ? 3 : 0;
                    ASSERT_EQ(fb.get(x, y), want) << x << "," << y;
                }
            }
        }
    }
}

TEST(Patterns, TheFourPatternsDiffer) {
    EmulatedPc pc;
    std::vector<std::vector<std::uint8_t>> looks;
    for (int pattern : {EMPTY_FILL, SOLID_FILL, HATCH_FILL, CLOSE_DOT_FILL}) {
        setfillstyle(pattern, 1);
        // Two tiles each way, giving 256 pixels to compare.
        bar(0, 0, 15, 15);
        std::vector<std::uint8_t> look;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) look.push_back(pc.pixel(x, y));
        }
        for (const auto& other : looks) EXPECT_NE(look, other) << "pattern " << pattern;
        looks.push_back(look);
    }
    // The looks are in the loop's order, so 0 is the empty fill and 1 the solid one.
    EXPECT_EQ(looks[0], std::vector<std::uint8_t>(256, 0));
    EXPECT_EQ(looks[1], std::vector<std::uint8_t>(256, 1));
}

// The ink of `text` drawn with its top-left corner at (left, top) in size `size`.
bool expected_ink(const std::string& text, int left, int top, int size, int x, int y) {
    const int cell = 8 * size;
    // Must come before the division: at 3 pixels left of the text, -3 / 8 is 0 in C++ and would
    // pass for the first character.
    if (x < left || y < top || y >= top + cell) return false;
    const std::size_t i = static_cast<std::size_t>((x - left) / cell);
    if (i >= text.size()) return false;
    // The remainder is taken first, then scaled down. In size 3, a pixel 31 to the right is in
    // character 31 / 24 = 1, at glyph column 31 % 24 / 3 = 2.
    return pc::glyph_pixel(static_cast<unsigned char>(text[i]), (x - left) % cell / size,
                           (y - top) / size);
}

TEST(Text, CentredTextWithSizeSitsOnTheCurrentPosition) {
    struct Case {
        int size;
        std::string text;
        int x, y;
    };
    // The last three run over the screen's edges, and are clipped there.
    const Case cases[] = {{1, "PC", 603, 104}, {3, "Ab7", 320, 240}, {2, "You", 101, 57},
                          {2, "Mw", 2, 3},     {3, "Wk", 636, 476},  {1, "Qy", 636, 477}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EmulatedPc pc;
        setfillstyle(SOLID_FILL, 1);
        // Over a background of 1, paper painted by mistake would show as 0.
        bar(0, 0, 639, 479);
        settextjustify(CENTER_TEXT, CENTER_TEXT);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, c.size);
        moveto(c.x, c.y);
        outtext(c.text.c_str());
        const int w = 8 * c.size * static_cast<int>(c.text.size());
        const int h = 8 * c.size;
        // "PC" in size 1 at 603,104 is 16 by 8, so it starts at 595,100. "Mw" in size 2 at 2,3
        // starts at -14,-5 and loses its left and top parts.
        const int left = c.x - w / 2, top = c.y - h / 2;
        // The margin of two pixels on each side catches ink that spills out of the text's box.
        for (int y = top - 2; y < top + h + 2; ++y) {
            for (int x = left - 2; x < left + w + 2; ++x) {
                if (x < 0 || y < 0 || x > 639 || y > 479) continue;
                // Ink in white, the paper left as it was.
                ASSERT_EQ(pc.pixel(x, y), expected_ink(c.text, left, top, c.size, x, y) ? 15 : 1)
                    << x << "," << y;
            }
        }
        // The trace gives the current position as set by moveto, not the corner worked out from
        // the justification.
        EXPECT_EQ(
            pc.events(),
            (std::vector<std::string>{"outtext " + std::to_string(c.x) + " " + std::to_string(c.y) +
                                      " " + std::to_string(c.size) + " \"" + c.text + "\""}));
    }
}

TEST(Text, LeftTextAdvancesTheCurrentPositionCentredDoesNot) {
    EmulatedPc pc;
    moveto(10, 20);
    outtext("ab");
    outtext("c");  // default left/top: follows on at x 26
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtext("d");
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtext("ef");
    outtext("g");
    // Each left-justified text moves x on by its width: 10 + 16 = 26, then + 8 = 34, then + 16 =
    // 50 for the double-size "d". The centred "ef" leaves it at 50, where "g" is drawn too.
    EXPECT_EQ(pc.events(),
              (std::vector<std::string>{"outtext 10 20 1 \"ab\"", "outtext 26 20 1 \"c\"",
                                        "outtext 34 20 2 \"d\"", "outtext 50 20 2 \"ef\"",
                                        "outtext 50 20 2 \"g\""}));
    // Only the cell of "c" is compared: "ab" ends at x 25 and the later texts start at 34 or
    // beyond.
    for (int y = 20; y < 28; ++y) {
        for (int x = 26; x < 34; ++x) {
            EXPECT_EQ(pc.pixel(x, y) != 0, expected_ink("c", 26, 20, 1, x, y)) << x << "," << y;
        }
    }
}

TEST(Text, HerculesDrawsInColourOne) {
    EmulatedPc::Options o;
    o.adapter = pc::Adapter::herc;
    EmulatedPc pc(o);
    moveto(0, 0);
    outtext("H");
    // The outline takes the drawing colour as text does, so its rightmost pixel, 100 + 10, must be
    // 1 as well.
    ellipse(100, 100, 0, 360, 10, 10);
    EXPECT_EQ(pc.pixel(1, 0), 1);  // left stroke of the H
    EXPECT_EQ(pc.pixel(110, 100), 1);
    setfillstyle(SOLID_FILL, 1);
    bar(200, 200, 201, 201);
    EXPECT_EQ(pc.pixel(200, 200), 1);
}

}  // namespace
}  // namespace korvane
