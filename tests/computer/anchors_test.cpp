// Anchor analysis: which cells are marked for the side to move (`at`) and
// for the other side (`atf`), on the real board and on small boards made
// for one cell's six directions.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "computer/anchors.h"
#include "tests/computer/fixture.h"

namespace korvane {
namespace {

using testing::P1;
using testing::P2;

class Anchors : public testing::AiBoard {
  protected:
    // The cells carrying a mark other than 0, in `at` or in `atf`.
    std::set<int16> marked(bool forturn) const {
        std::set<int16> out;
        for (int16 i = 1; i <= board.ncircs; ++i) {
            if ((forturn ? board.xy[i].at : board.xy[i].atf) != 0) out.insert(i);
        }
        return out;
    }
};

TEST_F(Anchors, OpeningMarksOnlyTheSixCornersWithTwoForBothSides) {
    for (int16 side : {P1, P2}) {
        toplay(side);
        findanchors(&board);
        const std::set<int16> corners = {1, 12, 73, 74, 87, 88};
        EXPECT_EQ(marked(true), corners);
        EXPECT_EQ(marked(false), corners);
        for (int16 c : corners) {
            EXPECT_EQ(board.xy[c].at, 2) << c;
            EXPECT_EQ(board.xy[c].atf, 2) << c;
        }
    }
}

TEST_F(Anchors, OwnedCornerAnchorsItsNeighbourInTheSameSweep) {
    own(P1, {1, 13});
    findanchors(&board);
    EXPECT_EQ(board.xy[1].at, 1);
    EXPECT_EQ(board.xy[13].at, 1);
    EXPECT_EQ(board.xy[14].at, 2);
    EXPECT_EQ(board.xy[35].at, 2);
    // For the other side a mark of 2 does not block: 13 stays unmarked.
    EXPECT_EQ(board.xy[1].atf, 2);
    EXPECT_EQ(board.xy[13].atf, 0);
    EXPECT_EQ(board.xy[14].atf, 0);
}

// Cell 35 needs 55, and 55 needs the corner 73, both numbered after it: the
// marks take three sweeps to reach it.
TEST_F(Anchors, LaterCellsMarkedInOneSweepAnchorEarlierOnesInTheNext) {
    own(P1, {35, 55, 73});
    findanchors(&board);
    EXPECT_EQ(board.xy[73].at, 1);
    EXPECT_EQ(board.xy[55].at, 1);
    EXPECT_EQ(board.xy[35].at, 1);
    // The other side holds none of them: they do not block for it.
    EXPECT_EQ(board.xy[55].atf, 0);
    EXPECT_EQ(board.xy[35].atf, 0);
}

// Top-row cell 86 has no neighbour up-left or up-right (4, 5); with the
// corner 88 to its right anchored, the run 4, 5, 0 wraps round.
TEST_F(Anchors, RunWrappingFromDirectionFiveToZeroCounts) {
    own(P2, {86, 88});
    toplay(P2);
    findanchors(&board);
    EXPECT_EQ(board.xy[88].at, 1);
    EXPECT_EQ(board.xy[86].at, 1);
    // For the side not to move the same cells are the opponent's.
    EXPECT_EQ(board.xy[88].atf, 2);
    EXPECT_EQ(board.xy[86].atf, 0);
}

// One cell whose blocked directions are chosen; its open directions lead to
// cell 2, an empty cell without neighbours: it is marked 2 for both sides,
// and a 2 never blocks.
TEST(AnchorCondition, ThreeConsecutiveBlockedDirectionsAreNeeded) {
    struct Case {
        std::vector<int> blocked;
        bool marks;
    };
    const Case cases[] = {
        {{2, 3, 4}, true},  {{4, 5, 0}, true}, {{5, 0, 1}, true}, {{0, 1, 3}, false},
        {{0, 2, 4}, false}, {{0, 1}, false},   {{}, false},       {{0, 1, 2, 3, 4, 5}, true},
    };
    for (const Case& c : cases) {
        circarray board{};
        board.ncircs = 2;
        board.turn = P1;
        board.nturn = P2;
        board.xy[1].f = P1;
        for (int d = 0; d < 6; ++d) board.xy[1].n[d] = 2;
        for (int d : c.blocked) board.xy[1].n[d] = 0;
        findanchors(&board);
        SCOPED_TRACE(::testing::PrintToString(c.blocked));
        EXPECT_EQ(board.xy[1].at, c.marks ? 1 : 0);
        EXPECT_EQ(board.xy[1].atf, c.marks ? 2 : 0);
        EXPECT_EQ(board.xy[2].at, 2);
        EXPECT_EQ(board.xy[2].atf, 2);
    }
}

TEST_F(Anchors, EarlierMarksAreClearedFirst) {
    own(P1, {1, 13});
    findanchors(&board);
    clear();
    findanchors(&board);
    EXPECT_EQ(marked(true), (std::set<int16>{1, 12, 73, 74, 87, 88}));
}

}  // namespace
}  // namespace korvane
