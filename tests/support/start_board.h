// The board as start-up builds it, for tests: the defaults written, the
// board constructed (graphics must be on), nothing drawn yet.
#pragma once

#include "control/startup.h"

namespace korvane::testing {

inline void start_board(circarray& board) {
    board = circarray{};
    setupgame(&board);
}

}  // namespace korvane::testing
