// Playing the real executable with the mouse: the cursor follows the pointer
// through the hit map, a press places one circle, and without a mouse the
// buttons do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/board_view.h"
#include "tests/e2e/game_trace.h"
#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

using Played = testing::Run;
using testing::countof;
using testing::has;
using testing::message;
using testing::refusal;
using testing::run_korvane;
using testing::start;

// Both score fields after the human took one circle in the opening.
const std::string fourleft = "outtext 36 79 3 \"4\"";

std::vector<int> cursorafter(const Played& run) {
    return testing::cursorcells(testing::shot(run, "a.png"));
}

TEST(MouseE2e, CursorFollowsThePointerThroughTheHitMap) {
    struct Case {
        int x, y;
        int cell;
    };
    const Case cases[] = {
        {316, 96, 7},    // row 5, column 7
        {0, 0, 74},      // the top left corner of the range
        {632, 192, 87},  // the far end of the range: last row, last column
        {639, 199, 87},  // beyond it, clamped
        {380, 96, 8},   {100, 180, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        const Played run = run_korvane(start + "mouse " + std::to_string(c.x) + " " +
                                       std::to_string(c.y) + "\nwait 100\nshot a.png\nkey q\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(cursorafter(run), std::vector<int>{c.cell});
    }
}

TEST(MouseE2e, TheCursorStartsUnderThePointer) {
    // The driver puts the pointer at 320, 100 on reset: cell 7.
    const Played run = run_korvane(start + "shot a.png\nkey q\n");
    EXPECT_EQ(cursorafter(run), std::vector<int>{7});
}

TEST(MouseE2e, AHeldButtonPlacesOneCircle) {
    // Cell 8 is legal in the opening; a second placement there would be refused.
    const Played run = run_korvane(start +
                                   "mouse 380 96\nwait 100\npress left\nwait 3000\nrelease left\n"
                                   "wait 500\nkey q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(countof(run.events, fourleft), 1);
    EXPECT_EQ(countof(run.events, refusal), 0);
    // The computer answers only once the button is up.
    EXPECT_EQ(countof(run.events, message("PC's turn...")), 1);
    long answered = -1;
    for (const std::string& line : run.trace) {
        if (line.find(message("PC's turn...")) != std::string::npos) answered = std::stol(line);
    }
    EXPECT_GE(answered, 2500 + 100 + 3000);
}

TEST(MouseE2e, EveryButtonPlaces) {
    for (const char* button : {"left", "right", "middle"}) {
        SCOPED_TRACE(button);
        const Played run = run_korvane(start + "mouse 380 96\nwait 100\npress " + button +
                                       "\nwait 100\nrelease " + button + "\nwait 500\nkey q\n");
        EXPECT_EQ(countof(run.events, fourleft), 1);
    }
}

// A click whose press and release come in together (a tap, a terminal's
// mouse report), with the pointer's move to the cell in the same moment:
// still one placement.
TEST(MouseE2e, AClickArrivingAllAtOncePlaces) {
    for (const char* click :
         {"press left\nrelease left\n", "mouse 380 96\npress left\nrelease left\n"}) {
        SCOPED_TRACE(click);
        const Played run =
            run_korvane(start + "mouse 380 96\nwait 100\n" + click + "wait 500\nkey q\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(countof(run.events, fourleft), 1);
        EXPECT_EQ(countof(run.events, refusal), 0);
    }
}

// "Q" and a press must reach the same cycle: both arrive while the computer
// thinks for a second at level 1, so that the cycle after its move reads the
// key and then sees the button held over cell 5 (legal by then).
TEST(MouseE2e, QuitThenAHeldButtonStillPlacesBeforeTheEnd) {
    const Played run = run_korvane(start +
                                   "key 1\nmouse 380 96\nwait 100\npress left\nwait 50\n"
                                   "release left\nwait 400\nmouse 250 96\nkey Q\npress left\n"
                                   "wait 2000\nrelease left\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(countof(run.events, fourleft), 1);
    EXPECT_EQ(countof(run.events, "outtext 36 79 3 \"5\""), 1);
    EXPECT_EQ(countof(run.events, refusal), 0);
    // The loop ended with that cycle: the computer did not answer again.
    EXPECT_EQ(countof(run.events, message("PC's turn...")), 1);
}

TEST(MouseE2e, KeyboardMovesTheCursorAwayFromAStillPointer) {
    // The pointer rests on 9; "f" moves the cursor to 8, and the press
    // places there, not under the pointer (9 would be refused).
    const Played run = run_korvane(start +
                                   "mouse 440 96\nwait 100\nkey f\nwait 100\nshot a.png\n"
                                   "press left\nwait 100\nrelease left\nwait 500\nkey q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(cursorafter(run), std::vector<int>{8});
    EXPECT_EQ(countof(run.events, fourleft), 1);
    EXPECT_EQ(countof(run.events, refusal), 0);
}

TEST(MouseE2e, WithoutAMouseThePointerAndButtonsDoNothing) {
    const Played run = run_korvane(start +
                                       "mouse 380 96\nwait 100\npress left\nwait 100\n"
                                       "release left\nwait 100\nshot a.png\nkey q\n",
                                   {"--no-mouse"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(cursorafter(run), std::vector<int>{1});
    EXPECT_EQ(countof(run.events, fourleft), 0);
    EXPECT_EQ(countof(run.events, refusal), 0);
}

}  // namespace
}  // namespace korvane
