// The default board on a VGA emulated PC, set up as start-up leaves it (the
// human's side 7 to move, the computer's side 11 at level 4, sound on, the
// scores counted), and small helpers to lay out positions.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "board/board.h"
#include "rules/score.h"
#include "tests/support/emulated_pc.h"
#include "tests/support/start_board.h"

namespace korvane::testing {

constexpr int16 P1 = 7;   // the human's side
constexpr int16 P2 = 11;  // the computer's side

// The defaults of start-up, the board built and counted (graphics must be on).
inline void countedboard(circarray& board) {
    start_board(board);
    countstatus(&board);
}

class AiBoard : public ::testing::Test {
  protected:
    AiBoard() : AiBoard(EmulatedPc::Options{}) {}
    explicit AiBoard(const EmulatedPc::Options& options) : pc(options) {
        countedboard(board);
        oldboard = board;
    }

    // Empties every cell.
    void clear() {
        for (int16 i = 1; i <= board.ncircs; ++i) board.xy[i].f = 0;
    }
    void own(int16 side, std::initializer_list<int16> cells) {
        for (int16 c : cells) board.xy[c].f = side;
    }
    void toplay(int16 side) {
        board.turn = side;
        board.nturn = side == P1 ? P2 : P1;
    }
    std::vector<int16> weights() const {
        std::vector<int16> w;
        for (int16 i = 1; i <= board.ncircs; ++i) w.push_back(board.xy[i].w);
        return w;
    }

    EmulatedPc pc;
    circarray board{};
    circarray oldboard{};
};

}  // namespace korvane::testing
