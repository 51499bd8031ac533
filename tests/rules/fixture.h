// A cleared default board on a VGA emulated PC, and a way to lay out lines
// of circles on it: "M" the mover's circle, "O" the opponent's, "." empty.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "tests/support/emulated_pc.h"
#include "tests/support/start_board.h"

namespace korvane::testing {

constexpr int16 M = 7;   // pf1, the side to move in these fixtures
constexpr int16 O = 11;  // pf2, the computer's side

class RulesBoard : public ::testing::Test {
  protected:
    explicit RulesBoard(const EmulatedPc::Options& options = {}) : pc(options) {
        start_board(board);
        oldboard = board;
    }

    void clear() {
        for (int i = 1; i <= board.ncircs; ++i) board.xy[i].f = 0;
    }

    // Lays `cells` out from the neighbour of `from` in direction `d` onward;
    // returns the cell numbers in that order.
    std::vector<int16> line(int16 from, int d, const std::string& cells) {
        std::vector<int16> placed;
        int16 c = board.xy[from].n[d];
        for (char ch : cells) {
            EXPECT_NE(c, 0) << "line from " << from << " runs off the board";
            if (c == 0) break;
            board.xy[c].f = ch == 'M' ? M : ch == 'O' ? O : 0;
            placed.push_back(c);
            c = board.xy[c].n[d];
        }
        return placed;
    }

    EmulatedPc pc;
    circarray board{};
    circarray oldboard{};
};

}  // namespace korvane::testing
