// Playing the real executable on the headless host from the keyboard, as a
// player would: the opening, the cursor keys, the level and sound keys,
// passing, taking back, keys read in two parts, demo play.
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
using testing::shortbeep;
using testing::start;

// A run with the keyboard only, so that the cursor starts on cell 1.
Played keyboard(const std::string& script) {
    return run_korvane(start + script, {"--no-mouse"});
}

TEST(PlayE2e, OpeningMessageAndTheComputerWaitsForTheHuman) {
    const Played run = keyboard("wait 5000\nshot a.png\nkey q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(has(run.events, message("You go first. It's your turn.")));
    EXPECT_FALSE(has(run.events, message("PC's turn...")));
    EXPECT_EQ(testing::cursorcells(testing::shot(run, "a.png")), std::vector<int>{1});
}

TEST(PlayE2e, CursorKeysMoveByDirectionAndBeepWhenBlocked) {
    struct Case {
        std::string keys;
        int cell;    // where the cursor ends
        long beeps;  // blocked moves
    };
    const Case cases[] = {
        {"yyyyy", 74, 1},             // up-right to the top corner, then off the board
        {"bbbbb", 73, 1},             // down-right to the bottom corner
        {"hhhhhhhhhhhh", 12, 1},      // along the middle row
        {"tfv", 1, 3},                // the left corner: up-left, left, down-left are off
        {"hf", 1, 0},                 // right and back
        {"HHY", 18, 0},               // capitals: right twice, up-right
        {"BVT", 1, 1},                // down-right, (blocked) down-left, up-left
        {"hhhhhhhhhhhttttt", 88, 1},  // from 12 up-left to the top right corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Played run = keyboard("text " + c.keys + "\nwait 500\nshot a.png\nkey q\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(countof(run.events, shortbeep), c.beeps);
        EXPECT_EQ(testing::cursorcells(testing::shot(run, "a.png")), std::vector<int>{c.cell});
    }
}

TEST(PlayE2e, SoundKeySwitchesOffSilentlyAndOnWithTheShortTone) {
    // Off: the blocked move is silent; on again: one tone for switching on,
    // one for the blocked move after it.
    const Played run =
        keyboard("key s\nkey t\nwait 500\nkey S\nwait 500\nkey t\nwait 500\nkey q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(countof(run.events, shortbeep), 2);
}

TEST(PlayE2e, LevelKeysSayWhichLevelAndBeep) {
    const Played run = keyboard("text 1234\nwait 500\nkey s\ntext 3\nwait 500\nkey q\n");
    EXPECT_EQ(run.status, 0);
    for (const char* text : {"Switched to Level 1", "Switched to Level 2", "Switched to Level 4"}) {
        EXPECT_EQ(countof(run.events, message(text)), 1) << text;
    }
    EXPECT_EQ(countof(run.events, message("Switched to Level 3")), 2);
    // The last level key came with sound off.
    EXPECT_EQ(countof(run.events, shortbeep), 4);
}

// Level 1 thinks for a second before it answers; level 4 answers at once.
TEST(PlayE2e, TheComputersNextMoveUsesTheLevelChosen) {
    const auto replytime = [](const Played& run) {
        long asked = -1;
        for (const std::string& line : run.trace) {
            const long t = std::stol(line);
            if (line.find(message("PC's turn...")) != std::string::npos) asked = t;
            if (asked >= 0 && line.find(message("It's your turn")) != std::string::npos) {
                return t - asked;
            }
        }
        return -1L;
    };
    // Seven steps right reach cell 8, a legal placement in the opening.
    const std::string place = "text hhhhhhh\nkey g\nwait 3000\nkey q\n";
    EXPECT_EQ(replytime(keyboard(place)), 0);
    EXPECT_EQ(replytime(keyboard("key 1\n" + place)), 1000);
}

TEST(PlayE2e, PassWithALegalMoveIsRefusedEvenWithSoundOff) {
    const Played run = keyboard("key p\nwait 500\nkey s\nkey P\nwait 500\nkey q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(countof(run.events, message("There is a legal move you can make")), 2);
    EXPECT_EQ(countof(run.events, refusal), 2);
    // The turn stayed with the human: the computer never moved.
    EXPECT_FALSE(has(run.events, message("PC's turn...")));
}

TEST(PlayE2e, KeysWithoutACharacterArriveAsTheirScanCodes) {
    // Up arrow (72, "H") moves right; down arrow (80, "P") is the pass key.
    const Played run = keyboard("scan 72\nwait 500\nshot a.png\nscan 80\nwait 500\nkey q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(testing::cursorcells(testing::shot(run, "a.png")), std::vector<int>{2});
    EXPECT_EQ(countof(run.events, message("There is a legal move you can make")), 1);
}

TEST(PlayE2e, KeysOutsideTheTableDoNothing) {
    const std::string quit = "wait 500\nshot a.png\nkey q\n";
    const Played plain = keyboard(quit);
    const Played typed = keyboard("text xXzZ05!@#\nkey 9\nscan 59\nkey 0x1b\n" + quit);
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(typed.events, plain.events);
    EXPECT_EQ(testing::cursorcells(testing::shot(typed, "a.png")), std::vector<int>{1});
}

// The scores at the end of each redraw or move, left and right field.
std::vector<std::string> scores(const Played& run) {
    std::vector<std::string> out;
    for (const std::string& e : run.events) {
        if (e.rfind("outtext 36 79 3 ", 0) == 0) out.push_back(e.substr(16));
        if (e.rfind("outtext 603 79 3 ", 0) == 0) out.back() += ":" + e.substr(17);
    }
    return out;
}

TEST(PlayE2e, TakeBackRestoresTheStateBeforeTheHumansLastMove) {
    // Cell 8 takes 7; the computer answers; "<" twice restores the opening.
    const Played run = keyboard(
        "text hhhhhhh\nkey g\nwait 500\nkey <\nwait 500\nkey <\nwait 500\n"
        "shot a.png\nkey q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(scores(run), (std::vector<std::string>{"\"2\":\"2\"", "\"4\":\"1\"", "\"3\":\"3\"",
                                                     "\"2\":\"2\"", "\"2\":\"2\""}));
    // The redraw shows no cursor dot until the cursor moves again.
    EXPECT_TRUE(testing::cursorcells(testing::shot(run, "a.png")).empty());
}

TEST(PlayE2e, TakeBackBeforeAnyMoveRestoresLevelAndSound) {
    // Level 1 and sound off, then taken back: sound is on again (the blocked
    // move beeps) and the computer answers at level 4, without a pause.
    const Played run = keyboard(
        "key 1\nkey s\nkey <\nwait 500\nkey t\ntext hhhhhhh\nkey g\n"
        "wait 3000\nkey q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(countof(run.events, shortbeep), 2);  // the level key and the blocked move
    long asked = -1;
    long answered = -1;
    for (const std::string& line : run.trace) {
        if (line.find(message("PC's turn...")) != std::string::npos) asked = std::stol(line);
        if (line.find(message("It's your turn")) != std::string::npos) answered = std::stol(line);
    }
    ASSERT_GE(asked, 0);
    EXPECT_EQ(answered, asked);
}

TEST(PlayE2e, DemoPlaysBothSidesToTheEnd) {
    const Played run = keyboard("key +\nwait 120000\nkey x\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("\nThanks for playing"), std::string::npos);
    // The computer moved for both sides: many more of its turns than one side's share.
    EXPECT_GT(countof(run.events, message("PC's turn...")), 60);
    const bool ended = has(run.events, message("The game is over. It's a tie!")) ||
                       has(run.events, message("The game is over. You win.")) ||
                       has(run.events, message("The game is over. I win! You lose!"));
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace korvane
