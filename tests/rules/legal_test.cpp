// The capture rule: which placements are legal and which circles they enclose,
// in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "machine/machine.h"
#include "rules/legal.h"
#include "tests/rules/fixture.h"

namespace korvane {
namespace {

using testing::M;
using testing::O;

class Legal : public testing::RulesBoard {
  protected:
    std::vector<int16> takes() {
        takearray list{};
        maketakelist(&board, &list);
        return std::vector<int16>(list.takes + 1, list.takes + 1 + list.ntakes);
    }
};

// One line from cell 1 along the middle row (11 cells to the edge); nothing
// else on the board.
TEST_F(Legal, OneLineAlongTheMiddleRow) {
    struct Case {
        const char* cells;
        int closed;  // how many of the first cells are enclosed; -1 not legal
    };
    const Case cases[] = {
        {"", -1},             // no neighbour at all
        {"M", -1},            // only the mover's own circle
        {"O", -1},            // ends at an empty cell
        {"OOO.M", -1},        // a gap breaks the run
        {"OOOOOOOOOOO", -1},  // runs to the edge of the board
        {"OM", 1},            // a single-cell capture
        {"OOMOM", 2},         // the walk stops at the first M
        {"OOOOOOOOOOM", 10},  // the most one direction can enclose
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        clear();
        board.icirc = 1;
        const std::vector<int16> placed = line(1, 0, c.cells);
        if (c.closed < 0) {
            EXPECT_EQ(checklegal(&board), 0);
            continue;
        }
        ASSERT_EQ(checklegal(&board), 1);
        EXPECT_EQ(takes(), std::vector<int16>(placed.begin(), placed.begin() + c.closed));
    }
}

TEST_F(Legal, AnOccupiedCellIsNeverLegal) {
    for (int16 owner : {M, O}) {
        clear();
        board.icirc = 6;
        line(6, 0, "OM");
        line(6, 3, "OOM");
        board.xy[6].f = owner;
        EXPECT_EQ(checklegal(&board), 0) << "owner " << owner;
    }
}

TEST_F(Legal, ListRunsByDirectionThenNearestFirst) {
    clear();
    board.icirc = 6;
    const auto d4 = line(6, 4, "OOM");
    const auto d3 = line(6, 3, "OM");
    const auto d0 = line(6, 0, "OM");
    line(6, 1, "M");  // own circle next to it: nothing that way
    line(6, 2, "O");  // open run: nothing that way
    ASSERT_EQ(checklegal(&board), 1);
    EXPECT_EQ(takes(), (std::vector<int16>{d0[0], d3[0], d4[0], d4[1]}));
}

TEST_F(Legal, TheLargestCaptureOfOneMove) {
    clear();
    board.icirc = 6;
    line(6, 0, "OOOOOM");
    line(6, 3, "OOOOM");
    for (int d : {1, 2, 4, 5}) line(6, d, "OOOM");
    ASSERT_EQ(checklegal(&board), 1);
    const std::vector<int16> list = takes();
    EXPECT_EQ(list.size(), 21u);
    const std::set<int16> distinct(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), list.size());
    EXPECT_EQ(distinct.count(6), 0u);
    for (int16 cell : list) EXPECT_EQ(board.xy[cell].f, O) << cell;
}

TEST_F(Legal, NeitherOperationChangesTheBoard) {
    clear();
    board.icirc = 6;
    line(6, 0, "OOM");
    const circarray before = board;
    ASSERT_EQ(checklegal(&board), 1);
    takes();
    EXPECT_EQ(std::memcmp(&before, &board, sizeof board), 0);
}

TEST_F(Legal, CaptureListOfANonMoveEndsWithStatusThreeSilently) {
    clear();
    board.icirc = 1;
    line(1, 0, "OOO");
    takearray list{};
    const std::string printed = pc.printed();
    EXPECT_EQ(pc.run([&] { maketakelist(&board, &list); }), 3);
    EXPECT_EQ(pc.printed(), printed);
    EXPECT_TRUE(pc::graphics_active());
}

}  // namespace
}  // namespace korvane
