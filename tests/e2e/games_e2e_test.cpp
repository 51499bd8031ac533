// Whole games through the real executable on the headless host: demo games
// on each adapter, a game against level 2 from the keyboard alone, a game
// with the mouse alone, and a game left with the quit key. Each finished
// game is checked as the player sees it: the messages, the scores after
// every move, the final screen and the farewell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/mouse.h"
#include "tests/e2e/board_view.h"
#include "tests/e2e/game_trace.h"
#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

using Played = testing::Run;
using testing::run_korvane;
using testing::Scores;

const std::string banner = "\nKORVANE Version 0.93\nType ? during game for help....";
const std::string thanks = "\nThanks for playing";
const std::string hitanykey = "Hit any key to continue";
const std::string bothpass = "PC passes. It appears you must pass also.";

// One adapter's screen: its name for --adapter, its size and the centre of
// its message line.
struct Screen {
    std::string adapter;
    int width = 0;
    int height = 0;
    int messagex = 0;
    int messagey = 0;
};
const Screen vga{"vga", 640, 480, 319, 472};
const Screen ega{"ega", 640, 350, 319, 342};
const Screen herc{"herc", 720, 348, 359, 340};

bool isresult(const std::string& text) {
    return text.rfind("The game is over. ", 0) == 0;
}

// The checks every finished game must pass: it opened as a game opens,
// every count follows from a move, it ended for a reason the rules give,
// the result fits the final count and stayed up, alternating with
// "Hit any key to continue", until a key ended the program with the
// farewell. Returns the final count.
Scores checkfinished(const Played& run, const Screen& screen) {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, banner + thanks);
    EXPECT_EQ(run.err, "");

    const std::vector<Scores> counts = testing::shownscores(run);
    EXPECT_GE(counts.size(), 2u);
    if (counts.empty()) return {};
    EXPECT_EQ(counts.front(), (Scores{2, 2}));
    EXPECT_EQ(testing::firstimpossiblecount(counts), -1);
    const Scores last = counts.back();
    const int filled = last.player + last.pc;
    EXPECT_LE(filled, 88);

    const std::vector<std::string> shown = testing::messages(run, screen.messagex, screen.messagey);
    EXPECT_FALSE(shown.empty());
    if (shown.empty()) return last;
    EXPECT_EQ(shown.front(), "You go first. It's your turn.");
    const auto first = std::find_if(shown.begin(), shown.end(), isresult);
    EXPECT_NE(first, shown.end()) << "no result shown";
    if (first == shown.end()) return last;
    EXPECT_EQ(*first, testing::resultfor(last));

    // A board left with empty cells and circles of both sides ends only
    // after two passes in a row; the computer's pass among them says that
    // neither side can move, and the human's pass shows nothing.
    if (filled < 88 && last.player > 0 && last.pc > 0) {
        EXPECT_NE(first, shown.begin());
        if (first != shown.begin()) {
            EXPECT_EQ(*(first - 1), bothpass);
        }
    }

    // From the result on: result, prompt, result, prompt ..., ending on the
    // prompt, after which the key ended the run.
    const long shownafter = shown.end() - first;
    EXPECT_GE(shownafter, 2);
    EXPECT_EQ(shownafter % 2, 0);
    for (auto it = first; it != shown.end(); ++it) {
        EXPECT_EQ(*it, (it - first) % 2 == 0 ? *first : hitanykey);
    }

    // Nothing is drawn after the prompt: text mode, the farewell, the end.
    const std::vector<std::string> tail = {"mode text", "print \"\\nThanks for playing\"",
                                           "exit 1"};
    EXPECT_GT(run.events.size(), tail.size());
    if (run.events.size() > tail.size()) {
        EXPECT_EQ(std::vector<std::string>(run.events.end() - 3, run.events.end()), tail);
        EXPECT_EQ(run.events[run.events.size() - 4].find("outtext"), 0u);
    }
    return last;
}

// The cells of each side on a screenshot, counted by their fill pattern.
Scores countonscreen(const testing::Image& image, const Screen& screen, int& empty) {
    const std::vector<testing::CellCentre> centres = testing::cellcentres(screen.adapter);
    Scores s;
    empty = 0;
    for (int c = 1; c <= 88; ++c) {
        const int fill = testing::cellfill(image, centres[c]);
        if (fill == 7) ++s.player;
        if (fill == 11) ++s.pc;
        if (fill == 0) ++empty;
    }
    return s;
}

// The time of the first trace line holding `text`, or -1.
long firsttime(const Played& run, const std::string& text) {
    for (const std::string& line : run.trace) {
        if (line.find(text) != std::string::npos) return std::stol(line);
    }
    return -1;
}

// The computer plays both sides, at levels 4 and 3, to the end. The frozen
// clock makes every reseed give the same numbers, so the epoch decides the
// game; these three were picked for their different endings.
TEST(GamesE2e, DemoGameToTheEndOnEachAdapter) {
    struct Case {
        Screen screen;
        int epoch;
        std::string result;
        const char* ending;
    };
    const Case cases[] = {
        {vga, 87, "The game is over. I win! You lose!", "two passes, one cell left"},
        {ega, 61, "The game is over. It's a tie!", "a full board, 44 each"},
        {herc, 31, "The game is over. You win.", "the computer's last circle taken"},
    };
    const long shotat = 2500 + 150000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.adapter + ": " + c.ending);
        const Played run = run_korvane(
            "wait 2500\nkey +\nwait 150000\nshot end.png\nwait 700\nkey x\n",
            {"--adapter=" + c.screen.adapter, "--no-mouse", "--epoch=" + std::to_string(c.epoch)});
        const Scores last = checkfinished(run, c.screen);
        EXPECT_EQ(testing::resultfor(last), c.result);

        // The end display was up when the shot was taken, and the board on
        // it holds what the scores say.
        const long ended = firsttime(run, c.result);
        ASSERT_GE(ended, 0);
        EXPECT_LT(ended, shotat);
        const testing::Image image = testing::shot(run, "end.png");
        ASSERT_EQ(image.width, c.screen.width);
        ASSERT_EQ(image.height, c.screen.height);
        int empty = 0;
        EXPECT_EQ(countonscreen(image, c.screen, empty), last);
        EXPECT_EQ(empty, 88 - last.player - last.pc);
    }
}

// Where each cell lies in the hit map: its row from the top, its column
// from the left, and the number of cells in that row.
struct MapPlace {
    int row = 0;
    int col = 0;
    int cols = 0;
};
std::vector<MapPlace> mapplaces() {
    mousemap map{};
    mouseboardinit(&map, 9, 12);
    std::vector<MapPlace> places(89);
    for (int row = 1; row <= map.mrows; ++row) {
        for (int col = 1; col <= map.boxes[row].mcols; ++col) {
            places[map.boxes[row].circnum[col]] = {row, col, map.boxes[row].mcols};
        }
    }
    return places;
}

// Keys that bring the cursor to cell 1 from anywhere: left to the end of
// the row; up-left climbs from a lower row's end to cell 1 and is blocked
// above it; down-left descends from an upper row's end to cell 1 and is
// blocked below it.
const std::string tocellone = std::string(11, 'f') + std::string(4, 't') + std::string(4, 'v');

// Keys from cell 1 to the cell at `p`: up-right or down-right along the
// left edge to its row, then right along the row.
std::string fromcellone(const MapPlace& p) {
    return std::string(std::abs(p.row - 5), p.row < 5 ? 'y' : 'b') + std::string(p.col - 1, 'h');
}

// A script that plays from the keyboard alone: sweeps over every cell, row
// by row, each visit walking the cursor there from cell 1 and pressing "g"
// (a refused placement just beeps), with "p" after each sweep (refused while
// a move is left). The computer's answer moves the cursor, so every visit
// starts from cell 1 again. A placement or a pass may end the game, so the
// next keys come only after the end display has begun: the first of them is
// thrown away, the second ends the display.
std::string keyboardsweeps(int sweeps) {
    const std::vector<MapPlace> places = mapplaces();
    std::vector<int> order;
    for (int row = 1; row <= 9; ++row) {
        for (int c = 1; c <= 88; ++c) {
            if (places[c].row == row) order.push_back(c);
        }
    }
    std::string script;
    for (int s = 0; s < sweeps; ++s) {
        for (int c : order)
            script += "text " + tocellone + fromcellone(places[c]) + "g\nwait 1100\n";
        script += "key p\nwait 1100\n";
    }
    return script;
}

TEST(GamesE2e, GameAgainstLevelTwoFromTheKeyboardAlone) {
    // Sound off, so that the blocked cursor moves are silent and each visit
    // is over well before the next one.
    const Played run =
        run_korvane("wait 2500\nkey 2\nkey s\nwait 500\n" + keyboardsweeps(30), {"--no-mouse"});
    ASSERT_NE(run.status, 124) << "the sweeps ran out before the game ended";
    const std::vector<std::string> shown = testing::messages(run, vga.messagex, vga.messagey);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Switched to Level 2"), shown.end());
    const Scores last = checkfinished(run, vga);
    // The human placed circles with "g": many counts, about half of them its own.
    EXPECT_GT(testing::shownscores(run).size(), 20u);
    EXPECT_GT(last.player + last.pc, 4);
}

// The pointer on the middle of cell `p`'s band in the hit map, which shares
// 632 x 192 among 9 rows and each row among its cells.
std::string pointerat(const MapPlace& p) {
    const int x = 632 * (2 * p.col - 1) / (2 * p.cols);
    const int y = 192 * (2 * p.row - 1) / 18;
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

TEST(GamesE2e, GameWithTheMouseAlone) {
    // At the default level 4: sweeps over every cell, clicking on each; no
    // key until the end display has been up for a while.
    const std::vector<MapPlace> places = mapplaces();
    std::string script = "wait 2500\n";
    for (int s = 0; s < 20; ++s) {
        for (int c = 88; c >= 1; --c) {
            script +=
                pointerat(places[c]) + "wait 30\npress left\nwait 30\nrelease left\nwait 240\n";
        }
    }
    script += "wait 1000\nkey x\n";
    const Played run = run_korvane(script);
    ASSERT_NE(run.status, 124) << "the sweeps ran out before the game ended";
    checkfinished(run, vga);
    // The display stood through many rounds of result and prompt.
    const std::vector<std::string> shown = testing::messages(run, vga.messagex, vga.messagey);
    EXPECT_GT(std::count(shown.begin(), shown.end(), hitanykey), 3);
}

TEST(GamesE2e, QuitKeyMidGameEndsSilentlyWithStatusZero) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"after moves from the keyboard",
         "wait 2500\ntext hhhhhhh\nkey g\nwait 500\ntext " + tocellone +
             "hhhh\nkey g\nwait 500\nkey q\n",
         {"--no-mouse"}},
        {"in demo play", "wait 2500\nkey +\nwait 8000\nkey q\n", {}},
        {"after a click",
         "wait 2500\nmouse 380 96\nwait 50\npress left\nwait 50\nrelease left\n"
         "wait 500\nkey Q\n",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played run = run_korvane(c.script, c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, banner);
        EXPECT_EQ(run.err, "");
        // The game was under way: the computer had answered.
        EXPECT_GE(testing::shownscores(run).size(), 3u);
        ASSERT_GE(run.events.size(), 2u);
        EXPECT_EQ(run.events[run.events.size() - 2], "mode text");
        EXPECT_EQ(run.events.back(), "exit 0");
    }
}

}  // namespace
}  // namespace korvane
