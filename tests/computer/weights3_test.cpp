// Level-3 weights: the base weights by stage of the game and their random
// terms, the two spreads and the centring, on the opening position.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "computer/random.h"
#include "computer/weights3.h"
#include "computer/weights3_steps.h"
#include "pc/clock.h"
#include "tests/computer/fixture.h"

namespace korvane {
namespace {

using testing::P1;
using testing::P2;

class Weights3 : public testing::AiBoard {
  protected:
    int16 nnebs(int16 cell) const {
        int16 count = 0;
        for (int d = 0; d < 6; ++d) {
            if (board.xy[cell].n[d] != 0) ++count;
        }
        return count;
    }
    void reseed() { srand(static_cast<unsigned>(time(nullptr) & 0xFFFF)); }
};

// The worked example with every random term taken as 0: base weights 100 in
// the corners, 10 on the edges and 1 inside, spread and centred.
TEST_F(Weights3, OpeningPositionWithoutRandomTerms) {
    for (int16 side : {P1, P2}) {
        SCOPED_TRACE(side);
        toplay(side);
        for (int16 i = 1; i <= board.ncircs; ++i) {
            const int16 n = nnebs(i);
            board.xy[i].w = n == 3 ? 100 : n == 4 ? 10 : 1;
        }
        spreadweights(&board);
        EXPECT_EQ(board.xy[1].w, 97);
        EXPECT_EQ(board.xy[13].w, -53);
        EXPECT_EQ(board.xy[2].w, -68);
        for (int16 c : std::initializer_list<int16>{6, 7, 23, 24})
            EXPECT_EQ(board.xy[c].w, 10) << c;
        const std::vector<int16> w = weights();
        // Centring truncates the mean: the sum keeps the remainder.
        EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), -74);
    }
}

// The second spread, from one occupied inner cell 45 whose neighbours are
// empty, on an otherwise weightless board.
TEST_F(Weights3, OccupiedCellsSpreadBySide) {
    struct Case {
        int16 owner;
        int16 w;
        int16 want_cell;
        int16 want_neighbour;
    };
    const Case cases[] = {
        // First spread gives each neighbour (30 * -2) / 3 = -20; the side to
        // move then adds 20, the other side -15; the mean shifts the rest.
        {P1, 30, 30, 0},
        {P2, 30, 32, -33},
        // (-7 * -2) / 3 = 4; then (-7 * 2) / 3 = -4, or 7 / 2 = 3.
        {P1, -7, -7, 0},
        {P2, -7, -7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "owner " << c.owner << " weight " << c.w);
        clear();
        for (int16 i = 1; i <= board.ncircs; ++i) board.xy[i].w = 0;
        own(c.owner, {45});
        board.xy[45].w = c.w;
        spreadweights(&board);
        EXPECT_EQ(board.xy[45].w, c.want_cell);
        for (int d = 0; d < 6; ++d) {
            EXPECT_EQ(board.xy[board.xy[45].n[d]].w, c.want_neighbour) << "direction " << d;
        }
    }
}

TEST_F(Weights3, BaseWeightsByStageOfTheGame) {
    struct Case {
        int16 pf0c;
        int16 corner, edge, inner;
        int draw5;  // random(5) - 2 drawn for every cell
        int draw3;  // random(3) - 1 drawn for every cell after it
        bool kept;  // whether the draws stay in the weight
    };
    const Case cases[] = {
        {84, 100, 10, 1, true, false, true}, {45, 100, 10, 1, true, false, true},
        {44, 70, 10, 2, true, true, true},   {43, 70, 10, 2, false, true, true},
        {23, 70, 10, 2, false, true, true},  {22, 30, 10, 3, false, true, false},
        {5, 30, 10, 3, false, true, false},  {4, 16, 10, 8, false, true, false},
        {2, 16, 10, 8, false, true, false},  {1, 10, 10, 10, false, true, false},
        {0, 10, 10, 10, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pf0c);
        board.pf0c = c.pf0c;
        baseweights(&board);
        reseed();
        for (int16 i = 1; i <= board.ncircs; ++i) {
            const int16 n = nnebs(i);
            int term = 0;
            if (c.draw5) term = random(5) - 2;
            if (c.draw3) term = random(3) - 1;
            const int base = n == 3 ? c.corner : n == 4 ? c.edge : c.inner;
            EXPECT_EQ(board.xy[i].w, base + (c.kept ? term : 0)) << "cell " << i;
        }
    }
}

TEST_F(Weights3, TwoWeightingsInTheSameSecondAgree) {
    updateweights(&board);
    const std::vector<int16> first = weights();
    for (int16 i = 1; i <= board.ncircs; ++i) board.xy[i].w = 1234;
    updateweights(&board);
    EXPECT_EQ(weights(), first);
}

}  // namespace
}  // namespace korvane
