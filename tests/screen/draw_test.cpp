// Board drawing on the three screens: disc and cursor radii, the side panels'
// bars and labels, and the two cursor movers.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "tests/screen/fixture.h"

namespace korvane {
namespace {

using pc::Adapter;
using testing::DrawnBoard;

struct Look {
    Adapter adapter;
    int rx, ry;       // disc
    int cry;          // cursor dot (across it is always 6)
    int lbar[4];      // left panel bar: left, top, right, bottom
    int rbar[4];      // right panel bar
    int lx, rx2, ly;  // label centres
};

class BoardLook : public ::testing::TestWithParam<Look> {};

TEST_P(BoardLook, DiscsCursorPanelsAndLabels) {
    const Look& l = GetParam();
    DrawnBoard b(l.adapter);
    const circarray& m = b.board;
    const int white = b.white();

    // Disc radii, from the ring's outermost pixels: across at the ends of the
    // middle row, up at the top row (nothing else drawn next to them there).
    const onecirc& c1 = m.xy[1];
    const onecirc& c12 = m.xy[12];
    const onecirc& c74 = m.xy[74];
    EXPECT_EQ(b.pc.pixel(c1.x - l.rx, c1.y), white);
    EXPECT_EQ(b.pc.pixel(c1.x - l.rx - 1, c1.y), 0);
    EXPECT_EQ(b.pc.pixel(c12.x + l.rx, c12.y), white);
    EXPECT_EQ(b.pc.pixel(c12.x + l.rx + 1, c12.y), 0);
    EXPECT_EQ(b.pc.pixel(c74.x, c74.y - l.ry), white);
    EXPECT_EQ(b.pc.pixel(c74.x, c74.y - l.ry - 1), 0);
    EXPECT_EQ(b.pc.pixel(c74.x, c74.y - l.ry + 1), 0);  // an empty disc is black inside

    // The cursor on empty cell 1: a dot in colour 1 with a white ring.
    EXPECT_EQ(b.pc.pixel(c1.x, c1.y), 1);
    EXPECT_EQ(b.pc.pixel(c1.x + 6, c1.y), white);
    EXPECT_EQ(b.pc.pixel(c1.x + 7, c1.y), 0);
    EXPECT_EQ(b.pc.pixel(c1.x, c1.y + l.cry), white);
    EXPECT_EQ(b.pc.pixel(c1.x, c1.y + l.cry + 1), 0);

    // Each panel bar is exactly the side's pattern over the table's rectangle:
    // redraw it on black by hand and compare the corner of the screen.
    const int xmax = getmaxx();
    for (const auto& [bar4, pattern, x0] :
         {std::tuple{l.lbar, 7, 0}, std::tuple{l.rbar, 11, xmax - 90}}) {
        const int y1 = bar4[3] + 3;
        const std::vector<std::uint8_t> drawn = b.region(x0, 0, x0 + 90, y1);
        setfillstyle(SOLID_FILL, 0);
        bar(x0, 0, x0 + 90, y1);
        setfillstyle(pattern, 1);
        bar(bar4[0], bar4[1], bar4[2], bar4[3]);
        EXPECT_EQ(drawn, b.region(x0, 0, x0 + 90, y1)) << "pattern " << pattern;
        EXPECT_NE(std::count(drawn.begin(), drawn.end(), 1), 0);
    }

    const std::vector<std::string> events = b.pc.events();
    const auto has = [&](const std::string& line) {
        return std::find(events.begin(), events.end(), line) != events.end();
    };
    EXPECT_TRUE(
        has("outtext " + std::to_string(l.lx) + " " + std::to_string(l.ly) + " 1 \"PLAYER\""));
    EXPECT_TRUE(has("outtext " + std::to_string(l.rx2) + " " + std::to_string(l.ly) + " 1 \"PC\""));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BoardLook,
    ::testing::Values(
        Look{Adapter::vga, 23, 23, 6, {26, 2, 46, 29}, {593, 2, 613, 29}, 36, 603, 104},
        Look{Adapter::ega, 23, 17, 4, {14, 2, 34, 21}, {605, 2, 625, 21}, 24, 615, 78},
        Look{Adapter::herc, 26, 19, 4, {14, 2, 34, 21}, {685, 2, 705, 21}, 24, 695, 77}),
    [](const auto& test) { return pc::adapter_name(test.param.adapter); });

TEST(BoardLook, ComputerOnTheFirstSideSwapsTheLabels) {
    DrawnBoard b(Adapter::vga);
    b.board.cf = b.board.pf1;
    const size_t mark = b.pc.events().size();
    drawcircs(&b.board);
    const std::vector<std::string> events = b.since(mark);
    EXPECT_NE(std::find(events.begin(), events.end(), "outtext 36 104 1 \"PC\""), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "outtext 603 104 1 \"PLAYER\""),
              events.end());
}

TEST(Cursor, OnAnOccupiedCellTheDotIsBlack) {
    DrawnBoard b(Adapter::ega);
    ASSERT_EQ(movecursor2(&b.board, 6), 0);
    const onecirc& c = b.board.xy[6];
    EXPECT_EQ(b.pc.pixel(c.x, c.y), 0);
    EXPECT_EQ(b.pc.pixel(c.x + 6, c.y), b.white());
    EXPECT_EQ(b.pc.pixel(c.x, c.y - 4), b.white());
    // The old cell lost its dot.
    EXPECT_EQ(b.pc.pixel(b.board.xy[1].x, b.board.xy[1].y), 0);
}

TEST(Cursor, MovesThatLeaveTheBoardChangeNothing) {
    DrawnBoard b(Adapter::vga);
    const std::vector<std::uint8_t> screen = b.screen();
    for (int16 d : std::initializer_list<int16>{2, 3, 4}) {
        EXPECT_EQ(movecursor(&b.board, d), 1) << d;
        EXPECT_EQ(b.board.icirc, 1);
    }
    for (int16 target : std::initializer_list<int16>{0, -1, 89}) {
        EXPECT_EQ(movecursor2(&b.board, target), 1) << target;
        EXPECT_EQ(b.board.icirc, 1);
    }
    EXPECT_EQ(b.screen(), screen);
}

TEST(Cursor, StepsAndJumpsCarryTheDot) {
    DrawnBoard b(Adapter::herc);
    const auto dot = [&](int cell) { return b.pc.pixel(b.board.xy[cell].x, b.board.xy[cell].y); };
    EXPECT_EQ(movecursor(&b.board, 0), 0);  // right
    EXPECT_EQ(b.board.icirc, 2);
    EXPECT_EQ(movecursor(&b.board, 5), 0);  // up-right
    EXPECT_EQ(b.board.icirc, 16);
    EXPECT_EQ(dot(1), 0);
    EXPECT_EQ(dot(2), 0);
    EXPECT_EQ(dot(16), 1);

    EXPECT_EQ(movecursor2(&b.board, 88), 0);
    EXPECT_EQ(dot(16), 0);
    EXPECT_EQ(dot(88), 1);
    // To the cell it is already on: drawn again with its dot.
    EXPECT_EQ(movecursor2(&b.board, 88), 0);
    EXPECT_EQ(dot(88), 1);
}

}  // namespace
}  // namespace korvane
