// Board construction on the three screens the graphics start can produce:
// geometry, numbering, neighbour links and the opening position.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "board/board.h"
#include "tests/support/emulated_pc.h"
#include "tests/support/start_board.h"

namespace korvane {
namespace {

using pc::Adapter;
using testing::EmulatedPc;

// A board built the way start-up builds it, on a PC with the given adapter.
struct Built {
    explicit Built(Adapter adapter) : pc(options(adapter)) { testing::start_board(board); }
    static EmulatedPc::Options options(Adapter adapter) {
        EmulatedPc::Options o;
        o.adapter = adapter;
        return o;
    }
    EmulatedPc pc;
    circarray board{};
};

struct Geometry {
    Adapter adapter;
    int r, x1, y1, yoff;
    std::vector<int> rowy;  // row centres, top to bottom
};

class BoardGeometry : public ::testing::TestWithParam<Geometry> {};

TEST_P(BoardGeometry, MatchesTheScreen) {
    const Geometry& g = GetParam();
    Built b(g.adapter);
    const circarray& m = b.board;
    EXPECT_EQ(m.nrows, 9);
    EXPECT_EQ(m.ncols, 12);
    ASSERT_EQ(m.ncircs, 88);
    EXPECT_EQ(m.r, g.r);
    EXPECT_EQ(m.xy[1].x, g.x1);
    EXPECT_EQ(m.xy[1].y, g.y1);
    EXPECT_EQ(m.xy[13].y - m.xy[1].y, g.yoff);  // cell 13 opens the row below

    std::set<int> ys;
    for (int i = 1; i <= m.ncircs; ++i) ys.insert(m.xy[i].y);
    EXPECT_EQ(std::vector<int>(ys.begin(), ys.end()), g.rowy);

    // Row j steps from the middle: the i-th cell from the left is B+2i-1
    // below and B+2i above, first x = x1 + j*r, cells 2r apart.
    for (int j = 0; j <= 4; ++j) {
        const int cells = 12 - j;
        const int base = j == 0 ? 0 : 12 + 2 * ((j - 1) * 12 - (j - 1) * j / 2);
        for (int i = 1; i <= cells; ++i) {
            const int x = g.x1 + j * g.r + 2 * g.r * (i - 1);
            const int below = j == 0 ? i : base + 2 * i - 1;
            const int above = j == 0 ? i : base + 2 * i;
            SCOPED_TRACE(::testing::Message() << "row " << j << " cell " << i);
            EXPECT_EQ(m.xy[below].x, x);
            EXPECT_EQ(m.xy[below].y, g.y1 + j * g.yoff);
            EXPECT_EQ(m.xy[above].x, x);
            EXPECT_EQ(m.xy[above].y, g.y1 - j * g.yoff);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BoardGeometry,
    ::testing::Values(
        Geometry{Adapter::vga, 23, 54, 239, 39, {83, 122, 161, 200, 239, 278, 317, 356, 395}},
        Geometry{Adapter::ega, 23, 54, 174, 30, {54, 84, 114, 144, 174, 204, 234, 264, 294}},
        Geometry{Adapter::herc, 26, 61, 173, 33, {41, 74, 107, 140, 173, 206, 239, 272, 305}}),
    [](const auto& test) { return pc::adapter_name(test.param.adapter); });

TEST(BoardNumbering, FirstXOfEachRowOnVga) {
    Built b(Adapter::vga);
    // Leftmost cell of each screen row from the top, and its x.
    const int first[9] = {74, 56, 36, 14, 1, 13, 35, 55, 73};
    const int x[9] = {146, 123, 100, 77, 54, 77, 100, 123, 146};
    for (int row = 0; row < 9; ++row) EXPECT_EQ(b.board.xy[first[row]].x, x[row]) << row;
}

TEST(BoardLinks, KnownCellsAndTheSameOnEveryScreen) {
    const std::vector<std::vector<int>> known = {
        {1, 2, 13, 0, 0, 0, 14},    {6, 7, 23, 21, 5, 22, 24},  {7, 8, 25, 23, 6, 24, 26},
        {12, 0, 0, 33, 11, 34, 0},  {13, 15, 35, 0, 0, 1, 2},   {14, 16, 2, 1, 0, 0, 36},
        {23, 25, 45, 43, 21, 6, 7}, {24, 26, 7, 6, 22, 44, 46}, {73, 75, 0, 0, 0, 55, 57},
        {88, 0, 72, 70, 86, 0, 0}};
    // Only one emulated PC at a time: build on each screen in turn.
    const circarray vga = Built(Adapter::vga).board;
    for (const auto& row : known) {
        for (int d = 0; d < 6; ++d) {
            EXPECT_EQ(vga.xy[row[0]].n[d], row[d + 1]) << "cell " << row[0] << " d " << d;
        }
    }
    for (Adapter other : {Adapter::ega, Adapter::herc}) {
        const circarray b = Built(other).board;
        for (int i = 1; i <= 88; ++i) {
            for (int d = 0; d < 6; ++d) {
                EXPECT_EQ(b.xy[i].n[d], vga.xy[i].n[d])
                    << pc::adapter_name(other) << " cell " << i << " d " << d;
            }
        }
    }
}

TEST(BoardLinks, MutualAndCornerEdgeInnerCounts) {
    Built b(Adapter::ega);
    const circarray& m = b.board;
    std::vector<int> corners;
    int edges = 0;
    int inner = 0;
    for (int i = 1; i <= m.ncircs; ++i) {
        int links = 0;
        for (int d = 0; d < 6; ++d) {
            const int k = m.xy[i].n[d];
            if (k == 0) continue;
            ++links;
            ASSERT_GE(k, 1);
            ASSERT_LE(k, 88);
            EXPECT_EQ(m.xy[k].n[(d + 3) % 6], i) << "cell " << i << " d " << d;
        }
        if (links == 3) corners.push_back(i);
        if (links == 4) ++edges;
        if (links == 6) ++inner;
    }
    EXPECT_EQ(corners, (std::vector<int>{1, 12, 73, 74, 87, 88}));
    EXPECT_EQ(edges, 24);
    EXPECT_EQ(inner, 58);
}

TEST(BoardOpening, FourDiscsAndCursorOnCellOne) {
    Built b(Adapter::herc);
    const circarray& m = b.board;
    for (int i = 1; i <= 88; ++i) {
        int want = 0;
        if (i == 6 || i == 23) want = 7;
        if (i == 7 || i == 24) want = 11;
        EXPECT_EQ(m.xy[i].f, want) << "cell " << i;
    }
    EXPECT_EQ(m.icirc, 1);
}

}  // namespace
}  // namespace korvane
