// The computer's move: passing and its messages, the choice at each level
// with its tie-breaks and pauses, the cursor, and the fatal errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "computer/choose.h"
#include "computer/computer.h"
#include "computer/weights3.h"
#include "computer/weights4.h"
#include "rules/legal.h"
#include "rules/legallist.h"
#include "rules/score.h"
#include "screen/cursor.h"
#include "tests/computer/fixture.h"

namespace korvane {
namespace {

using testing::EmulatedPc;
using testing::P1;
using testing::P2;

std::string message(const std::string& text) {
    return "outtext 319 472 1 \"" + text + "\"";
}

class Computer : public testing::AiBoard {
  protected:
    bool shown(const std::string& text) const {
        const std::vector<std::string> events = pc.events();
        return std::find(events.begin(), events.end(), message(text)) != events.end();
    }
    // The last message shown.
    std::string lastmessage() const {
        const std::vector<std::string> events = pc.events();
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->rfind("outtext 319 472 1 ", 0) == 0) return *it;
        }
        return "";
    }
    // The computer's side to move, on a position laid out from scratch.
    void position(std::initializer_list<int16> mine, std::initializer_list<int16> theirs) {
        clear();
        own(P2, mine);
        own(P1, theirs);
        toplay(P2);
        countstatus(&board);
    }
    legalarray legal(std::initializer_list<int16> cells) const {
        legalarray list{};
        for (int16 c : cells) list.legals[++list.nlegals].ncirc = c;
        return list;
    }
};

TEST_F(Computer, PassesWhenItHasNoMoveAndTellsWhetherTheHumanCanMove) {
    struct Case {
        std::initializer_list<int16> mine;
        std::initializer_list<int16> theirs;
        int16 passleg;
        const char* text;
    };
    const Case cases[] = {
        // The human in corner 1 can enclose 2 from 3; nothing lies beyond
        // the corner for the computer.
        {{2}, {1}, 0, "PC passes. It's your turn again"},
        // Two lone circles far apart: nobody can enclose anything.
        {{45}, {1}, 1, "PC passes. It appears you must pass also."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        position(c.mine, c.theirs);
        board.npasses = 1;
        board.icirc = 30;
        const circarray before = board;
        computermove(&board, &oldboard);
        EXPECT_EQ(board.npasses, 2);
        EXPECT_EQ(board.turn, P1);
        EXPECT_EQ(board.nturn, P2);
        EXPECT_EQ(board.passleg, c.passleg);
        EXPECT_EQ(board.icirc, 30);
        EXPECT_EQ(lastmessage(), message(c.text));
        for (int16 i = 1; i <= board.ncircs; ++i) EXPECT_EQ(board.xy[i].f, before.xy[i].f);
        EXPECT_EQ(board.pf0c, before.pf0c);
    }
}

TEST_F(Computer, MovesAndTellsTheHumanToPassWhenLeftWithoutAMove) {
    // 1 encloses the human's only circle 2 against 3.
    position({3}, {2});
    computermove(&board, &oldboard);
    EXPECT_EQ(board.xy[1].f, P2);
    EXPECT_EQ(board.xy[2].f, P2);
    EXPECT_EQ(board.turn, P1);
    EXPECT_EQ(board.passleg, 1);
    EXPECT_EQ(board.npasses, 0);
    EXPECT_EQ(board.pf2c, 3);
    EXPECT_TRUE(shown("PC's turn..."));
    EXPECT_EQ(lastmessage(), message("Your turn. It appears you must pass."));
}

TEST_F(Computer, AnswersTheOpeningAndLeavesTheTakeBackCopyAlone) {
    toplay(P2);
    board.npasses = 1;
    const circarray copy = oldboard;
    computermove(&board, &oldboard);
    EXPECT_EQ(board.turn, P1);
    EXPECT_EQ(board.passleg, 0);
    EXPECT_EQ(board.npasses, 0);
    EXPECT_EQ(board.pf2c, 4);
    EXPECT_EQ(lastmessage(), message("It's your turn"));
    EXPECT_EQ(std::memcmp(&oldboard, &copy, sizeof copy), 0);
}

// Level 2 plays the cell capturing the most, the last of equals.
TEST_F(Computer, LevelTwoTakesTheMostAndTheHighestOfEquals) {
    struct Case {
        std::initializer_list<int16> mine;
        std::initializer_list<int16> theirs;
        int16 want;
    };
    const Case cases[] = {
        {{7, 24}, {6, 23}, 43},  // the opening: 5, 21 and 43 each take one
        {{4, 8}, {2, 3, 9}, 1},  // 1 takes two, 10 only one
        {{4, 8}, {3, 9}, 10},    // 2 and 10 take one each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        position(c.mine, c.theirs);
        board.level = 2;
        computermove(&board, &oldboard);
        EXPECT_EQ(board.icirc, c.want);
        EXPECT_EQ(board.xy[c.want].f, P2);
    }
}

// The scoring of levels 3 and 4 under weights laid by hand: 1 encloses 2 and
// 3 against 4; 10 encloses 9 against 8.
TEST_F(Computer, WeightedChoiceSumsThePlacedAndCapturedCells) {
    struct Case {
        const char* what;
        int16 w1, w2, w3, w10, w9;
        int16 want;
    };
    const Case cases[] = {
        {"500 with 30 and -1000 loses to 10 with 0", 500, 30, -1000, 10, 0, 10},
        {"equal scores: the higher cell", 5, 5, 0, 10, 0, 10},
        {"a better first cell", 11, 0, 0, 10, 0, 1},
        {"every score below -32000: the first cell", -16001, -16001, 0, -32001, -1, 1},
        {"the sum wraps in 16 bits", 20000, 20000, 0, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        position({4, 8}, {2, 3, 9});
        board.xy[1].w = c.w1;
        board.xy[2].w = c.w2;
        board.xy[3].w = c.w3;
        board.xy[10].w = c.w10;
        board.xy[9].w = c.w9;
        const legalarray list = legal({1, 10});
        EXPECT_EQ(choosebest(&board, &list), c.want);
    }
}

// Levels 3 and 4 weigh the position for the side to move with their own
// weighting, then play the best score under those weights.
TEST_F(Computer, LevelsThreeAndFourPlayTheBestUnderTheirOwnWeights) {
    for (int16 level : std::initializer_list<int16>{3, 4}) {
        SCOPED_TRACE(level);
        position({7, 24, 30}, {6, 23, 29, 8});
        countstatus(&board);
        board.level = level;
        circarray expect = board;
        if (level == 3) {
            updateweights(&expect);
        } else {
            weights4(&expect);
        }
        legalarray list{};
        findlegallist(&expect, &list, P2);
        ASSERT_GT(list.nlegals, 1);
        const int16 want = choosebest(&expect, &list);

        computermove(&board, &oldboard);
        EXPECT_EQ(board.icirc, want);
        for (int16 i = 1; i <= board.ncircs; ++i) {
            ASSERT_EQ(board.xy[i].w, expect.xy[i].w) << "cell " << i;
        }
    }
}

TEST_F(Computer, LevelOnePlaysAnEntryOfTheListAtRandom) {
    // A single legal move: random(1) is always 0.
    position({3}, {2});
    board.level = 1;
    computermove(&board, &oldboard);
    EXPECT_EQ(board.icirc, 1);
    EXPECT_EQ(board.xy[1].f, P2);
}

TEST_F(Computer, PausesOnlyAtLevelOneAndInDemoPlay) {
    struct Case {
        int16 level;
        int16 demo;
        std::uint64_t ms;
    };
    const Case cases[] = {
        {1, 0, 1000}, {2, 0, 0}, {3, 0, 0},   {4, 0, 0},
        {1, 1, 1000}, {2, 1, 0}, {3, 1, 500}, {4, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " demo " << c.demo);
        position({7, 24}, {6, 23});
        board.level = c.level;
        board.demo = c.demo;
        const std::uint64_t start = pc.now();
        computermove(&board, &oldboard);
        EXPECT_EQ(pc.now() - start, c.ms);
    }
}

// The candidates pass through the cursor cell while they are tried; the
// cursor dot must still be erased from the cell it stood on.
TEST_F(Computer, TheCursorMovesFromWhereItStoodToTheCellPlayed) {
    toplay(P2);
    board.level = 2;
    movecursor2(&board, 50);
    const onecirc& was = board.xy[50];
    ASSERT_NE(pc.pixel(was.x, was.y), 0);
    computermove(&board, &oldboard);
    EXPECT_EQ(board.icirc, 43);
    EXPECT_EQ(pc.pixel(was.x, was.y), 0);
}

TEST(ComputerFailures, AllocationFailuresEndWithTheirErrorNumbers) {
    struct Case {
        long fail;  // the allocation that fails, counted from power-on
        int16 level;
        const char* number;
    };
    const Case cases[] = {
        {1, 4, "101"},  // the legal-move list
        {2, 2, "102"},  // a capture list while trying candidates
        {2, 3, "102"},
        {2, 4, "102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EmulatedPc::Options options;
        options.fail_alloc = c.fail;
        EmulatedPc pc(options);
        circarray board{};
        circarray oldboard{};
        testing::countedboard(board);
        board.turn = P2;
        board.nturn = P1;
        board.level = c.level;
        EXPECT_EQ(pc.run([&] { computermove(&board, &oldboard); }), 2);
        const std::string printed = pc.printed();
        EXPECT_NE(printed.find("\nThe error number was " + std::string(c.number)),
                  std::string::npos)
            << printed;
    }
}

}  // namespace
}  // namespace korvane
