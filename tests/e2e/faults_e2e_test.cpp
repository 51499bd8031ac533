// The faults a player can meet, through the real executable: memory running
// out at each place the game allocates, and the window closed at any
// moment. Each must end the run cleanly, with the game's own
// texts and the right status, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/game_trace.h"
#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

using Played = testing::Run;
using testing::run_korvane;
using testing::start;

const std::string banner = "\nKORVANE Version 0.93\nType ? during game for help....";
const std::string sorry = "\nSorry, an error occured, most likely not enough memory";
const std::string errorline = "\nThe error number was ";

// The last outtext drawn before graphics closed, "" if none.
std::string lastdrawn(const Played& run) {
    const std::vector<testing::ShownText> texts = testing::showntexts(run);
    return texts.empty() ? "" : texts.back().text;
}

// The events from the first "print" after the start-up dots on.
std::vector<std::string> printsafterdots(const Played& run) {
    std::vector<std::string> out;
    int dots = 0;
    for (const std::string& e : run.events) {
        if (e.rfind("print ", 0) != 0) continue;
        if (dots < 4 && e == "print \".\"") {
            ++dots;
            continue;
        }
        if (dots == 4) out.push_back(e);
    }
    return out;
}

// The records allocated: at start-up the live record, the take-back copy and
// (with a mouse) the hit map; then one capture list per placement tried,
// and on the computer's turn one legal-move list, then at levels 2 to 4 one
// capture list per candidate before its own placement. Making the N-th of
// them fail must end the run through the one fatal-error exit, with graphics
// closed before its two lines.
TEST(FaultsE2e, EachAllocationThatFailsEndsWithItsErrorNumber) {
    // Seven steps right from cell 1 reach cell 8, a legal first placement.
    const std::string place = "text hhhhhhh\nkey g\nwait 3000\nkey q\n";
    const std::string play = start + place;
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> args;
        int errnum;
        std::string drawn;  // the last text on the screen before it closed
    };
    const Case cases[] = {
        {"the live record", play, {"--fail-alloc=1"}, 301, ""},
        {"the take-back copy", play, {"--fail-alloc=2"}, 303, ""},
        // The board and its scores are up; the loop has not begun.
        {"the hit map", play, {"--fail-alloc=3"}, 302, "2"},
        {"the human's placement",
         play,
         {"--no-mouse", "--fail-alloc=3"},
         201,
         "You go first. It's your turn."},
        {"a placement refused as illegal",
         "wait 2500\nkey g\nwait 3000\nkey q\n",
         {"--no-mouse", "--fail-alloc=3"},
         201,
         "You go first. It's your turn."},
        {"a click's placement",
         "wait 2500\nmouse 380 96\nwait 50\npress left\nwait 50\nrelease left\nwait 3000\nkey q\n",
         {"--fail-alloc=4"},
         201,
         "You go first. It's your turn."},
        {"the computer's legal-move list",
         play,
         {"--no-mouse", "--fail-alloc=4"},
         101,
         "PC's turn..."},
        {"the first candidate at level 4",
         play,
         {"--no-mouse", "--fail-alloc=5"},
         102,
         "PC's turn..."},
        {"a later candidate at level 4",
         play,
         {"--no-mouse", "--fail-alloc=6"},
         102,
         "PC's turn..."},
        {"the first candidate at level 3",
         start + "key 3\n" + place,
         {"--no-mouse", "--fail-alloc=5"},
         102,
         "PC's turn..."},
        {"the first candidate at level 2",
         start + "key 2\n" + place,
         {"--no-mouse", "--fail-alloc=5"},
         102,
         "PC's turn..."},
        // Level 1 tries no candidates: the next record is its own placement's.
        {"the computer's placement at level 1",
         start + "key 1\n" + place,
         {"--no-mouse", "--fail-alloc=5"},
         201,
         "PC's turn..."},
        // In demo play the computer moves first, for the human's side.
        {"the demo's first legal-move list",
         "wait 2500\nkey +\nwait 3000\nkey q\n",
         {"--no-mouse", "--fail-alloc=3"},
         101,
         "PC's turn..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played run = run_korvane(c.script, c.args);
        const std::string number = std::to_string(c.errnum);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, banner + sorry + errorline + number);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(lastdrawn(run), c.drawn);
        EXPECT_EQ(printsafterdots(run),
                  (std::vector<std::string>{"print \"\\nSorry, an error occured, most likely not "
                                            "enough memory\"",
                                            "print \"\\nThe error number was " + number + "\""}));
        // Graphics was open and is closed before the two lines; they are the
        // last thing the run does.
        ASSERT_GE(run.events.size(), 5u);
        EXPECT_NE(std::find(run.events.begin(), run.events.end(), "mode graphics vga"),
                  run.events.end());
        EXPECT_EQ(run.events[run.events.size() - 4], "mode text");
        EXPECT_EQ(run.events.back(), "exit 2");
    }
}

// The window closed: the run ends there and then with status 0, and nothing
// more is printed or drawn.
TEST(FaultsE2e, ClosingTheWindowEndsTheRunAtOnce) {
    const std::string help =
        "\nHIT ANY KEY TO GO BACK TO GAME SCREEN";  // the help screen's last line
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> args;
        long closed;  // virtual time of the close
        std::string out;
        long textmodes = 0;  // switches to text mode seen (the help screen's)
    };
    const Case cases[] = {
        {"during the start-up dots",
         "wait 1000\nclose\n",
         {},
         1000,
         "\nKORVANE Version 0.93\nType ? during game for help.."},
        {"while the human is to move",
         "wait 2500\ntext hhhhhhh\nkey g\nwait 500\nclose\n",
         {"--no-mouse"},
         3000,
         banner},
        // Level 1 thinks for a second; the close comes in the middle of it.
        {"while the computer thinks",
         "wait 2500\nkey 1\ntext hhhhhhh\nkey g\nwait 500\nclose\n",
         {"--no-mouse"},
         3000,
         banner},
        {"while a button is held",
         "wait 2500\nmouse 380 96\nwait 50\npress left\nwait 500\nclose\n",
         {},
         3050,
         banner},
        {"on the help screen", "wait 2500\nkey ?\nwait 500\nclose\n", {}, 3000, "", 1},
        {"during the end display",
         "wait 2500\nkey +\nwait 150000\nclose\n",
         {"--epoch=87"},
         152500,
         banner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played run = run_korvane(c.script, c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        if (c.out.empty()) {
            // The help text is on the screen, and nothing after it.
            EXPECT_EQ(run.out.rfind(banner, 0), 0u);
            EXPECT_EQ(run.out.size() - run.out.rfind(help), help.size());
        } else {
            EXPECT_EQ(run.out, c.out);
        }
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.events.back(), "exit 0");
        EXPECT_EQ(std::stol(run.trace.back()), c.closed);
        // No farewell and no text mode on the way out: the window is gone.
        EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "mode text"), c.textmodes);
    }
}

}  // namespace
}  // namespace korvane
