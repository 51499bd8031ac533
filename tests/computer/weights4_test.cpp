// Level-4 weights: the positional weights of the opening (with the in-place
// reduction of step 5 showing in cells 13, 15 and 35), the anchor prize over
// the danger, and the jitter drawn after reseeding from the clock.
#include <gtest/gtest.h>

#include <vector>

#include "computer/random.h"
#include "computer/weights4.h"
#include "computer/weights4_steps.h"
#include "pc/clock.h"
#include "tests/computer/fixture.h"

namespace korvane {
namespace {

using testing::P1;
using testing::P2;

class Weights4 : public testing::AiBoard {};

TEST_F(Weights4, OpeningPositionBeforeTheJitterForEitherSide) {
    struct Cell {
        int16 cell;
        int16 w;
    };
    const Cell cells[] = {
        {1, 500},   {2, -1000}, {13, -1000}, {14, -1000}, {3, 100}, {35, 250},
        {15, -200}, {6, 0},     {7, 0},      {23, 0},     {24, 0},
    };
    for (int16 side : {P1, P2}) {
        SCOPED_TRACE(side);
        toplay(side);
        positionweights(&board);
        for (const Cell& c : cells) EXPECT_EQ(board.xy[c.cell].w, c.w) << "cell " << c.cell;
        // The board is symmetric under the half turn: corner 88 mirrors corner 1.
        EXPECT_EQ(board.xy[88].w, 500);
    }
}

// Cells 74 and 76 would both be anchored for the side to move, and each is
// an empty marked cell next to the other: the prize wins over the danger.
TEST_F(Weights4, AnchorPrizeOverridesTheDangerOfAMarkedNeighbour) {
    clear();
    own(P1, {78, 80, 82, 84, 86, 88});
    positionweights(&board);
    ASSERT_EQ(board.xy[74].at, 2);
    ASSERT_EQ(board.xy[76].at, 2);
    EXPECT_EQ(board.xy[74].w, 500);
    EXPECT_EQ(board.xy[76].w, 500);
    // Their common neighbour is only in danger; so is the anchored 78,
    // because danger is assigned to occupied neighbours as well.
    EXPECT_EQ(board.xy[58].at, 0);
    EXPECT_EQ(board.xy[58].w, -1000);
    EXPECT_EQ(board.xy[78].w, -1000);
}

// The reduction step on small boards of linked cells: half of an empty
// neighbour's weight, truncated toward zero, is taken off; occupied and
// negative neighbours take nothing; and a cell reads the neighbours already
// visited with their reduced weights.
TEST(Weights4Reduction, HalvesEmptyNeighboursInPlace) {
    circarray board{};
    board.ncircs = 5;
    const int16 occupied = P2;
    // Cell 1 sees 2 (empty, 75), 3 (occupied, 100), 4 (empty, -20), 5 (empty, 0).
    board.xy[1].n[0] = 2;
    board.xy[1].n[1] = 3;
    board.xy[1].n[2] = 4;
    board.xy[1].n[3] = 5;
    board.xy[2].w = 75;
    board.xy[3].w = 100;
    board.xy[3].f = occupied;
    board.xy[4].w = -20;
    reduceweights(&board);
    EXPECT_EQ(board.xy[1].w, -37);
    EXPECT_EQ(board.xy[2].w, 75);

    // Two empty cells linked both ways: the second reads the first as it
    // already stands after its own reduction.
    struct Case {
        int16 w1, w2, want1, want2;
    };
    const Case cases[] = {
        {100, 60, 70, 25},  // 2 reads 70, not 100
        {10, 40, -10, 40},  // 1 went negative, so 2 loses nothing
    };
    for (const Case& c : cases) {
        circarray pair{};
        pair.ncircs = 2;
        pair.xy[1].n[0] = 2;
        pair.xy[2].n[3] = 1;
        pair.xy[1].w = c.w1;
        pair.xy[2].w = c.w2;
        reduceweights(&pair);
        EXPECT_EQ(pair.xy[1].w, c.want1);
        EXPECT_EQ(pair.xy[2].w, c.want2);
    }
}

TEST_F(Weights4, JitterIsOneDrawPerCellAfterReseedingFromTheClock) {
    positionweights(&board);
    const std::vector<int16> before = weights();
    weights4(&board);
    const std::vector<int16> after = weights();

    srand(static_cast<unsigned>(time(nullptr) & 0xFFFF));
    for (int16 i = 1; i <= board.ncircs; ++i) {
        const int jitter = after[i - 1] - before[i - 1];
        EXPECT_GE(jitter, -10);
        EXPECT_LE(jitter, 9);
        EXPECT_EQ(jitter, random(20) - 10) << "cell " << i;
    }

    // A second weighting within the same second draws the same jitter.
    weights4(&board);
    EXPECT_EQ(weights(), after);
}

}  // namespace
}  // namespace korvane
