// The command loop run in-process on positions laid out by hand: passing
// when there is no move (and the end of the game that follows), take-back
// as a copy of the whole record, and demo start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "control/console.h"
#include "rules/score.h"
#include "tests/support/emulated_pc.h"
#include "tests/support/start_board.h"

namespace korvane {
namespace {

using testing::EmulatedPc;

constexpr int16 P1 = 7;
constexpr int16 P2 = 11;

std::string message(const std::string& text) {
    return "outtext 319 472 1 \"" + text + "\"";
}

// Keyboard only; the board built as start-up builds it, then laid out.
class Console : public ::testing::Test {
  protected:
    void start(const std::string& script) {
        EmulatedPc::Options o;
        o.mouse = false;
        o.script = script;
        pc.emplace(o);
        testing::start_board(board);
        countstatus(&board);
        oldboard = board;
    }
    void position(std::initializer_list<int16> human, std::initializer_list<int16> computer) {
        for (int16 i = 1; i <= board.ncircs; ++i) board.xy[i].f = 0;
        for (int16 c : human) board.xy[c].f = P1;
        for (int16 c : computer) board.xy[c].f = P2;
        countstatus(&board);
    }
    int play() {
        return pc->run([&] { manconsole(&board, &oldboard, nullptr); });
    }
    long count(const std::string& text) const {
        const std::vector<std::string> events = pc->events();
        return std::count(events.begin(), events.end(), message(text));
    }

    std::optional<EmulatedPc> pc;
    circarray board{};
    circarray oldboard{};
};

// Neither side can move (two lone circles apart): the human's pass hands
// over to the computer, whose own pass is the second in a row.
TEST_F(Console, HumanPassThenComputerPassEndsTheGame) {
    start("wait 10\nkey p\nwait 5000\nkey x\n");
    position({1}, {45});
    board.passleg = 1;
    EXPECT_EQ(play(), 1);
    EXPECT_EQ(board.npasses, 2);
    EXPECT_EQ(count("PC passes. It appears you must pass also."), 1);
    // Shown again every 1.5 s until the key.
    EXPECT_GE(count("The game is over. It's a tie!"), 1);
    EXPECT_NE(pc->printed().find("\nThanks for playing"), std::string::npos);
}

// The computer, to move first here, passes; the human's pass is then the
// second and ends the game at once, without another turn of the computer.
TEST_F(Console, ComputerPassThenHumanPassEndsTheGameAtOnce) {
    start("wait 10\nkey p\nwait 5000\nkey x\n");
    position({1}, {45});
    board.turn = P2;
    board.nturn = P1;
    EXPECT_EQ(play(), 1);
    EXPECT_EQ(board.npasses, 2);
    EXPECT_EQ(count("PC's turn..."), 1);
    // Shown again every 1.5 s until the key.
    EXPECT_GE(count("The game is over. It's a tie!"), 1);
}

// The human has no move; after the pass the computer takes the human's last
// circle, and the game ends on the count.
TEST_F(Console, PassThenTheComputerWipesTheHumanOut) {
    start("wait 10\nkey p\nwait 5000\nkey x\n");
    position({2}, {3});
    board.passleg = 1;
    EXPECT_EQ(play(), 1);
    EXPECT_EQ(board.pf1c, 0);
    EXPECT_EQ(board.npasses, 0);
    EXPECT_EQ(count("Your turn. It appears you must pass."), 1);
    // Shown again every 1.5 s until the key.
    EXPECT_GE(count("The game is over. I win! You lose!"), 1);
}

TEST_F(Console, TakeBackCopiesTheWholeRecordBack) {
    start("wait 10\nkey <\nwait 10\nkey <\nwait 10\nkey q\n");
    // A copy that differs from the live record in every kind of field.
    oldboard.level = 2;
    oldboard.sound = 0;
    oldboard.icirc = 40;
    oldboard.npasses = 1;
    oldboard.xy[40].f = P1;
    oldboard.pf1c = 3;  // counts that agree with the cells: the redraw recounts
    oldboard.pf0c = 83;
    const circarray copy = oldboard;
    EXPECT_EQ(play(), -1);
    EXPECT_EQ(std::memcmp(&board, &copy, sizeof copy), 0);
    EXPECT_EQ(std::memcmp(&oldboard, &copy, sizeof copy), 0);
}

TEST_F(Console, QuitKeyEndsTheLoopWithoutAComputerMove) {
    start("wait 10\nkey q\n");
    const circarray before = board;
    EXPECT_EQ(play(), -1);
    EXPECT_EQ(std::memcmp(&board, &before, sizeof before), 0);
    EXPECT_EQ(count("You go first. It's your turn."), 1);
    EXPECT_EQ(count("PC's turn..."), 0);
}

TEST(StartDemo, SetsTheLevelsAndDemoAndNothingElse) {
    circarray board{};
    std::memset(&board, 0x5A, sizeof board);
    circarray want = board;
    want.level = 4;
    want.levela = 3;
    want.demo = 1;
    startdemo(&board);
    EXPECT_EQ(std::memcmp(&board, &want, sizeof want), 0);
}

}  // namespace
}  // namespace korvane
