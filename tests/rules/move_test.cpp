// Making a move: what a legal placement changes (cells, counts, turn, the
// take-back copy, the screen) and that an illegal one changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/move.h"
#include "rules/score.h"
#include "screen/draw.h"
#include "tests/rules/fixture.h"

namespace korvane {
namespace {

using testing::EmulatedPc;
using testing::M;
using testing::O;

bool same(const circarray& a, const circarray& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The pixels of the square around a cell.
std::vector<std::uint8_t> cellpixels(const EmulatedPc& pc, const circarray& m, int cell) {
    std::vector<std::uint8_t> out;
    for (int y = m.xy[cell].y - m.r; y <= m.xy[cell].y + m.r; ++y) {
        for (int x = m.xy[cell].x - m.r; x <= m.xy[cell].x + m.r; ++x)
            out.push_back(pc.pixel(x, y));
    }
    return out;
}

std::vector<std::uint8_t> screenpixels(const EmulatedPc& pc) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) out.push_back(pc.pixel(x, y));
    }
    return out;
}

// What a cell looks like drawn plainly with owner `f`, without disturbing
// the board record for long.
std::vector<std::uint8_t> lookof(EmulatedPc& pc, circarray& m, int cell, int16 f) {
    const int16 was = m.xy[cell].f;
    m.xy[cell].f = f;
    drawcircle(&m, static_cast<int16>(cell));
    std::vector<std::uint8_t> look = cellpixels(pc, m, cell);
    m.xy[cell].f = was;
    drawcircle(&m, static_cast<int16>(cell));
    return look;
}

std::vector<std::string> since(const EmulatedPc& pc, size_t from) {
    std::vector<std::string> all = pc.events();
    return std::vector<std::string>(all.begin() + static_cast<long>(from), all.end());
}

class Move : public testing::RulesBoard {
  protected:
    Move() {
        drawcircs(&board);  // the screen as start-up leaves it; counts 84, 2, 2
        std::memset(&oldboard, 0x5a, sizeof oldboard);
    }
};

TEST_F(Move, HumanMoveTurnsCapturesAndSavesTheTakeBackCopy) {
    // Human (pf1) on cell 8 encloses cell 7 between 8 and 6.
    board.icirc = 8;
    board.npasses = 1;
    const circarray before = board;
    ASSERT_EQ(playermove(&board, &oldboard), 1);

    EXPECT_TRUE(same(oldboard, before));
    EXPECT_EQ(oldboard.turn, M);
    EXPECT_EQ(board.xy[8].f, M);
    EXPECT_EQ(board.xy[7].f, M);
    EXPECT_EQ(board.xy[24].f, O);
    EXPECT_EQ(board.npasses, 0);
    EXPECT_EQ(board.turn, O);
    EXPECT_EQ(board.nturn, M);
    EXPECT_EQ(board.icirc, 8);
    // The mover gains the captures plus one, the opponent loses the captures.
    EXPECT_EQ(board.pf1c, 4);
    EXPECT_EQ(board.pf2c, 1);
    EXPECT_EQ(board.pf0c, 83);

    // The placed cell carries the black cursor dot; the captured one shows
    // the mover's pattern.
    EXPECT_EQ(pc.pixel(board.xy[8].x, board.xy[8].y), 0);
    EXPECT_EQ(pc.pixel(board.xy[8].x, board.xy[8].y - 6), 15);  // the dot's white ring
    const std::vector<std::uint8_t> captured = cellpixels(pc, board, 7);
    EXPECT_EQ(captured, lookof(pc, board, 7, M));
    EXPECT_NE(captured, lookof(pc, board, 7, O));
}

TEST_F(Move, ComputerMoveLeavesTheTakeBackCopyAlone) {
    swapturn(&board);  // the computer's side (cf) to move
    const circarray untouched = oldboard;
    board.icirc = 5;  // encloses 6 between 5 and 7
    ASSERT_EQ(playermove(&board, &oldboard), 1);
    EXPECT_TRUE(same(oldboard, untouched));
    EXPECT_EQ(board.xy[6].f, O);
    EXPECT_EQ(board.pf2c, 4);
    EXPECT_EQ(board.pf1c, 1);
    EXPECT_EQ(board.turn, M);
}

TEST_F(Move, CapturesTurnInListOrderAndScoresFollow) {
    clear();
    board.icirc = 6;
    const auto d0 = line(6, 0, "OOM");
    const auto d4 = line(6, 4, "OM");
    countstatus(&board);
    ASSERT_EQ(playermove(&board, &oldboard), 1);
    for (int16 c : {d0[0], d0[1], d4[0]}) EXPECT_EQ(board.xy[c].f, M) << c;
    EXPECT_EQ(board.pf1c, 6);
    EXPECT_EQ(board.pf2c, 0);
}

TEST_F(Move, IllegalPlacementOnlyBeepsWhateverTheSoundSwitch) {
    struct Case {
        int16 cell;  // 6 is occupied, 1 encloses nothing
        int16 sound;
    };
    for (const Case c : {Case{6, 1}, Case{6, 0}, Case{1, 1}, Case{1, 0}}) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.cell << " sound " << c.sound);
        board.icirc = c.cell;
        board.sound = c.sound;
        const circarray before = board;
        const circarray copy = oldboard;
        const std::vector<std::uint8_t> screen = screenpixels(pc);
        const size_t mark = pc.events().size();
        const std::uint64_t t0 = pc.now();

        EXPECT_EQ(playermove(&board, &oldboard), 0);
        EXPECT_TRUE(same(board, before));
        EXPECT_TRUE(same(oldboard, copy));
        EXPECT_EQ(screenpixels(pc), screen);
        EXPECT_EQ(since(pc, mark), (std::vector<std::string>{"tone 800 200"}));
        EXPECT_EQ(pc.now() - t0, 200u);
    }
}

class MoveWithoutMemory : public testing::RulesBoard {
  protected:
    MoveWithoutMemory() : RulesBoard(failing()) {}
    static EmulatedPc::Options failing() {
        EmulatedPc::Options o;
        o.fail_alloc = 1;  // the capture list is the first record asked for
        return o;
    }
};

TEST_F(MoveWithoutMemory, FatalErrorTwoHundredAndOneEvenWhenIllegal) {
    board.icirc = 1;  // not a legal placement; the list is asked for first
    const circarray before = board;
    EXPECT_EQ(pc.run([&] { playermove(&board, &oldboard); }), 2);
    EXPECT_NE(pc.printed().find("\nSorry, an error occured, most likely not enough memory"
                                "\nThe error number was 201"),
              std::string::npos);
    EXPECT_TRUE(same(board, before));
}

}  // namespace
}  // namespace korvane
